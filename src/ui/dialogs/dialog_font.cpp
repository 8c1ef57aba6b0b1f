#include "dialogs/dialog_font.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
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

void FitTexts(QWidget* dialog) {
  QSize size = dialog->size();
  for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const bool text = qobject_cast<QLabel*>(child) != nullptr ||
                      qobject_cast<QCheckBox*>(child) != nullptr ||
                      qobject_cast<QRadioButton*>(child) != nullptr;
    const int wanted = child->sizeHint().width();
    if (text && wanted > child->width()) {
      child->resize(wanted, child->height());
    } else if (qobject_cast<QPushButton*>(child) != nullptr && wanted > child->width()) {
      // A button grows about its centre, so that it stays where the template puts it.
      child->setGeometry(child->x() - (wanted - child->width()) / 2, child->y(), wanted,
                         child->height());
    }
    size = size.expandedTo(QSize(child->geometry().right() + 8, child->geometry().bottom() + 8));
  }
  dialog->setFixedSize(size);
}

QRect DialogUnits::Rect(int x, int y, int width, int height) const {
  return QRect(x * baseX_ / 4, y * baseY_ / 8, width * baseX_ / 4, height * baseY_ / 8);
}

QSize DialogUnits::Size(int width, int height) const {
  return QSize(width * baseX_ / 4, height * baseY_ / 8);
}

}  // namespace ledboard
