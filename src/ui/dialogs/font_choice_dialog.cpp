/*
 * Bends Qt's font dialog to the board's needs by working on its inner widgets: the constructor
 * replaces the family list with one free of foundry tags, then picks the style nearest to the
 * given font. Later family changes arrive by signal and run the same style choice for an upright
 * normal face. Closing with OK passes through done, which turns away names that cannot be stored.
 * ChooseFontFor is the way in: it converts the description to a QFont, runs the dialog and
 * converts the pick back.
 */
#include "dialogs/font_choice_dialog.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QStringListModel>
#include <cstdlib>

#include "cp932.h"
#include "dialogs/application_name.h"
#include "dialogs/dialog_services.h"
#include "dialogs/font_mapping.h"

namespace ledboard {
namespace {

constexpr char kSample[] = "あア亜 AaBb";

}  // namespace

bool IsRegularStyleName(const QString& style) {
  static const QStringList kRegular = {"Regular", "Roman", "Book", "Normal", "Plain", "Upright"};
  return kRegular.contains(style, Qt::CaseInsensitive);
}

bool NamesAWidth(const QString& style) {
  static const QRegularExpression kWidth("Condensed|Narrow|Compressed|Expanded|Extended|Wide",
                                         QRegularExpression::CaseInsensitiveOption);
  return style.contains(kWidth);
}

QString FontChoiceDialog::PlainFamily(const QString& family) {
  static const QRegularExpression kFoundry(" \\[[^\\]]*\\]$");
  return QString(family).remove(kFoundry);
}

bool FontChoiceDialog::KeepableFamily(const QString& family) {
  return Utf8ToCp932(PlainFamily(family).toStdString()).has_value();
}

FontChoiceDialog::FontChoiceDialog(const QFont& initial, DialogServices& services, QWidget* owner)
    : QFontDialog(owner), services_(services) {
  // The lists and the sample edit are looked up as child widgets, which a native dialog would not
  // have.
  setOption(QFontDialog::DontUseNativeDialog);
  setWindowTitle("フォント");
  setCurrentFont(initial);
  ListFamiliesOnce();
  if (auto* sample = findChild<QLineEdit*>("qt_fontDialog_sampleEdit")) sample->setText(kSample);
  family_ = currentFont().family();
  SelectStyle(initial.italic(), initial.weight());
  connect(this, &QFontDialog::currentFontChanged, this, [this](const QFont& font) {
    // The signal also comes for a new style or size, and there the user's choice must stand.
    // family_ is updated before SelectStyle because selecting a style can raise the signal again.
    if (font.family() == family_) return;
    family_ = font.family();
    SelectStyle(false, QFont::Normal);
  });
}

void FontChoiceDialog::SelectStyle(bool italic, int weight) {
  // The dialog's three lists are family, style and size, in that order.
  const QList<QListView*> lists = findChildren<QListView*>();
  if (lists.size() < 2) return;
  QListView* styles = lists[1];
  const QString family = currentFont().family();
  QModelIndex best;
  int bestScore = 1 << 30;
  for (int row = 0; row < styles->model()->rowCount(); ++row) {
    const QModelIndex index = styles->model()->index(row, 0);
    const QString style = index.data().toString();
    const QFont f = QFontDatabase::font(family, style, 12);
    const bool slanted = f.style() != QFont::StyleNormal;
    // fontconfig gives every face of a family the same stretch at times: the style's name says
    // whether it is condensed or expanded, and which is the plain face.
    const bool otherWidth = f.stretch() != QFont::Unstretched && f.stretch() != 0;
    // The lowest score wins. For an upright 400, Regular at 400 scores 0, Bold at 700 scores 601,
    // Condensed at 400 scores 1001 and an italic at 400 scores 10001 or so. Weights from 1 to 1000
    // add less than 2000, so a wrong slant outweighs width, weight and name together.
    const int score = (slanted != italic ? 10000 : 0) +
                      (otherWidth || NamesAWidth(style) ? 1000 : 0) +
                      std::abs(f.weight() - weight) * 2 + (IsRegularStyleName(style) ? 0 : 1);
    if (score < bestScore) {
      bestScore = score;
      best = index;
    }
  }
  if (best.isValid()) styles->setCurrentIndex(best);
}

QStringList FontChoiceDialog::FamiliesOnce(const QStringList& families) {
  QStringList once;
  for (const QString& family : families) {
    const QString plain = PlainFamily(family);
    if (!once.contains(plain)) once << plain;
  }
  return once;
}

void FontChoiceDialog::ListFamiliesOnce() {
  const QList<QListView*> lists = findChildren<QListView*>();
  if (lists.isEmpty()) return;
  auto* model = qobject_cast<QStringListModel*>(lists[0]->model());
  if (model == nullptr) return;
  const QStringList once = FamiliesOnce(model->stringList());
  // Setting the list resets the model and loses the selected row, so an unchanged list is left
  // alone; otherwise the current family is selected again under its plain name.
  if (once == model->stringList()) return;
  const QString current = PlainFamily(currentFont().family());
  model->setStringList(once);
  const int row = once.indexOf(current);
  if (row >= 0) lists[0]->setCurrentIndex(model->index(row));
}

void FontChoiceDialog::done(int result) {
  if (result == QDialog::Accepted && !KeepableFamily(currentFont().family())) {
    services_.Message(this, "このフォント名は設定に使えません。ほかのフォントを選んでください。",
                      ApplicationName(), MessageIcon::kWarning, MessageButtons::kOk);
    // Returning without the base call keeps the dialog open for another pick. Cancel does not come
    // this way.
    return;
  }
  QFontDialog::done(result);
}

bool ChooseFontFor(DialogServices& services, QWidget* owner, FontDescription& font) {
  FontChoiceDialog dialog(QFontOfDescription(font), services, owner);
  // Over the board it opens on the panel; over another dialog where Qt puts it.
  if (qobject_cast<QDialog*>(owner) == nullptr) services.CentreOnPanel(&dialog);
  // What the dialog shows at first is the stored font; a pick of just that keeps it.
  const FontDescription shown = DescriptionOfQFont(dialog.currentFont());
  if (dialog.exec() != QDialog::Accepted) return false;
  const FontDescription picked = DescriptionOfQFont(dialog.selectedFont());
  if (!(picked == shown)) font = picked;
  return true;
}

}  // namespace ledboard
