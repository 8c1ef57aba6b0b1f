#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace ledboard {

// "ＭＳ Ｐゴシック" 9 pt, found through fontconfig with the language "ja", so that the dialogs'
// Japanese texts render.
QFont DialogFont();

// Dialog units of a template to pixels, by the dialog font's average character size.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);
  QRect Rect(int x, int y, int width, int height) const;
  QSize Size(int width, int height) const;

 private:
  int baseX_;
  int baseY_;
};

// Widens labels, check boxes, radio buttons and push buttons that the template made too narrow
// for their text in this font, and grows the dialog to hold them: texts are never cut off.
void FitTexts(QWidget* dialog);

}  // namespace ledboard
