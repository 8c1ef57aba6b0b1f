#include "dialogs/dialog_font.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include "font_match.h"

namespace ledboard {
namespace {

QString JapaneseFamily(const char* family) {
  FaceQuery query;
  query.family = family;
  query.japanese = true;
  std::optional<MatchedFace> face = MatchFace(query);
  return QString::fromStdString(face && !face->family.empty() ? face->family : family);
}

}  // namespace

QFont DialogFont() {
  static const QString family = JapaneseFamily("ＭＳ Ｐゴシック");
  QFont font(family);
  font.setPointSize(9);
  return font;
}

DialogUnits::DialogUnits(const QFont& font) {
  QFontMetrics metrics(font);
  const QString sample = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  baseX_ = (metrics.horizontalAdvance(sample) / 26 + 1) / 2;
  baseY_ = metrics.height();
  if (baseX_ <= 0) baseX_ = 6;
  if (baseY_ <= 0) baseY_ = 12;
}

int CaptionWidth(const QWidget& dialog) {
  QFontMetrics metrics(dialog.font());
  // The icon and the close button of a title bar take about three lines' height each side.
  return metrics.horizontalAdvance(dialog.windowTitle()) + 6 * metrics.height();
}

namespace {

// The font title bars are drawn in: the one the desktop tells Qt of (KDE's and GNOME's
// themes do). Where it tells none, window managers' own themes draw titles in a bold face up to
// a third larger than the dialog font, and that is taken.
QFont TitleFont(const QWidget& dialog) {
  const QFont told = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  if (told != QFontDatabase::systemFont(QFontDatabase::GeneralFont)) return told;
  QFont title = dialog.font();
  title.setBold(true);
  title.setPointSizeF(title.pointSizeF() * 4 / 3);
  return title;
}

}  // namespace

int CaptionWidthInFrame(const QWidget& dialog, const QMargins& frame) {
  if (frame.top() <= 0) return 0;  // no title bar of a window manager's
  // No platform reports where a title bar's icon and buttons lie; each is about as wide as the
  // bar is high: an icon, three buttons, and the room between them and around the title.
  return QFontMetrics(TitleFont(dialog)).horizontalAdvance(dialog.windowTitle()) + 6 * frame.top() +
         frame.left() + frame.right();
}

namespace {

// Widens a dialog, once a window manager has framed it, so that its title bar holds the
// caption whole beside its icon and buttons: what the frame takes is known only then.
class CaptionFit : public QObject {
 public:
  explicit CaptionFit(QWidget* dialog) : QObject(dialog), dialog_(dialog) {
    dialog->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::Move ||
        event->type() == QEvent::WindowActivate) {
      QTimer::singleShot(0, this, [this] { Fit(); });
    }
    return false;
  }

 private:
  void Fit() {
    const QRect frame = dialog_->frameGeometry();
    const QRect inner = dialog_->geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    const int wanted = CaptionWidthInFrame(*dialog_, margins) - margins.left() - margins.right();
    if (wanted > dialog_->width()) dialog_->setFixedWidth(wanted);
  }
  QWidget* dialog_;
};

}  // namespace

int TextWidth(const QWidget& control) {
  if (auto* button = qobject_cast<const QPushButton*>(&control)) {
    // The text with the room of a character on either side, as the layout gives its buttons.
    QFontMetrics metrics(button->font());
    return metrics.horizontalAdvance(button->text()) + 2 * metrics.averageCharWidth() + 4;
  }
  if (qobject_cast<const QLabel*>(&control) != nullptr ||
      qobject_cast<const QCheckBox*>(&control) != nullptr ||
      qobject_cast<const QRadioButton*>(&control) != nullptr) {
    return control.sizeHint().width();
  }
  return 0;
}

void FitTexts(QWidget* dialog) {
  QSize size = dialog->size().expandedTo(QSize(CaptionWidth(*dialog), 0));
  for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    auto* label = qobject_cast<QLabel*>(child);
    if (label != nullptr && label->wordWrap()) continue;
    const int wanted = TextWidth(*child);
    if (qobject_cast<QPushButton*>(child) == nullptr && wanted > child->width()) {
      child->resize(wanted, child->height());
    } else if (qobject_cast<QPushButton*>(child) != nullptr && wanted > child->width()) {
      // A button grows about its centre, so that it stays where the layout puts it.
      child->setGeometry(child->x() - (wanted - child->width()) / 2, child->y(), wanted,
                         child->height());
    }
    size = size.expandedTo(QSize(child->geometry().right() + 8, child->geometry().bottom() + 8));
  }
  dialog->setFixedSize(size);
  // Once for each dialog, however often its texts are fitted.
  if (!dialog->property("captionFitted").toBool()) {
    dialog->setProperty("captionFitted", true);
    new CaptionFit(dialog);
  }
}

QRect DialogUnits::Rect(int x, int y, int width, int height) const {
  return QRect(x * baseX_ / 4, y * baseY_ / 8, width * baseX_ / 4, height * baseY_ / 8);
}

QSize DialogUnits::Size(int width, int height) const {
  return QSize(width * baseX_ / 4, height * baseY_ / 8);
}

}  // namespace ledboard
