/*
 * Gives Qt dialogs the measures of Windows dialog templates. A Japanese family is looked up
 * through fontconfig, the dialog units are taken from the metrics of a font, and template
 * coordinates are turned into pixels with them. FitTexts then works on the geometry the controls
 * already have, so it belongs after they are placed and have their texts.
 */
#include "dialogs/dialog_font.h"

#include <fontconfig/fontconfig.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>
#include <mutex>

namespace ledboard {
namespace {

QString JapaneseFamily(const char* family) {
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddLangSet(pattern, FC_LANG, langs);
  FcLangSetDestroy(langs);
  // Both substitutions have to precede the match: they add the configured aliases and the defaults
  // that fontconfig compares by.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  // The requested name stands when nothing matches.
  QString name = QString::fromUtf8(family);
  if (match != nullptr) {
    FcChar8* found = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch) {
      // The found string belongs to the match, so it is copied before the match is destroyed.
      name = QString::fromUtf8(reinterpret_cast<const char*>(found));
    }
    FcPatternDestroy(match);
  }
  return name;
}

}  // namespace

QFont DialogFont() {
  // Looked up on the first call and kept for the rest of the run.
  static const QString family = JapaneseFamily("ＭＳ Ｐゴシック");
  QFont font(family);
  font.setPointSize(9);
  return font;
}

DialogUnits::DialogUnits(const QFont& font) {
  QFontMetrics metrics(font);
  const QString sample = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  // The average width of the 52 letters, rounded: an advance of 320 gives 320 / 26 = 12, then 13 /
  // 2 = 6.
  baseX_ = (metrics.horizontalAdvance(sample) / 26 + 1) / 2;
  baseY_ = metrics.height();
  // Without usable metrics these stand in, or every control would shrink to nothing.
  if (baseX_ <= 0) baseX_ = 6;
  if (baseY_ <= 0) baseY_ = 12;
}

void FitTexts(QWidget* dialog) {
  QSize size = dialog->size();
  for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const bool text = qobject_cast<QLabel*>(child) != nullptr ||
                      qobject_cast<QCheckBox*>(child) != nullptr ||
                      qobject_cast<QRadioButton*>(child) != nullptr;
    // Labels, check boxes and radio buttons grow in width alone and never shrink; their position
    // stays.
    if (text && child->sizeHint().width() > child->width()) {
      child->resize(child->sizeHint().width(), child->height());
    }
    // The dialog grows to leave a margin beyond its outermost direct child, whether that one was
    // widened or not.
    size = size.expandedTo(QSize(child->geometry().right() + 8, child->geometry().bottom() + 8));
  }
  dialog->setFixedSize(size);
}

// A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height.
// Multiplying first keeps the fraction: with a base width of 6, x = 7 gives 42 / 4 = 10, where 7 *
// (6 / 4) would give 7.
QRect DialogUnits::Rect(int x, int y, int width, int height) const {
  return QRect(x * baseX_ / 4, y * baseY_ / 8, width * baseX_ / 4, height * baseY_ / 8);
}

QSize DialogUnits::Size(int width, int height) const {
  return QSize(width * baseX_ / 4, height * baseY_ / 8);
}

}  // namespace ledboard
