#pragma once

#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace ledboard {

// "ＭＳ Ｐゴシック" 9 pt, found through fontconfig with the language "ja", so that the dialogs'
// Japanese texts render. The program makes it the application's font, which every dialog and
// message box takes.
QFont DialogFont();

// Dialog units (a layout in quarters of the average character width and eighths of its
// height) to pixels, by the dialog font's average character size.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);
  QRect Rect(int x, int y, int width, int height) const;
  QSize Size(int width, int height) const;

 private:
  int baseX_;
  int baseY_;
};

// Widens labels, check boxes, radio buttons and push buttons that the layout made too narrow
// for their text in this font, and grows the dialog to hold them and its caption: texts are
// never cut off. A word-wrapped label keeps its width (its text stacks). Once shown in a window
// manager's frame, the dialog grows to what that frame's title bar needs for the caption.
void FitTexts(QWidget* dialog);

// The width a dialog needs for its caption to show whole beside the title bar's buttons.
int CaptionWidth(const QWidget& dialog);
// The same measured on the frame a window manager put round it (its margins: the top one is the
// title bar): the width of the whole frame; 0 without a title bar.
int CaptionWidthInFrame(const QWidget& dialog, const QMargins& frame);
// The width a control needs to show its whole text (a push button without the style's
// minimum width for dialog buttons); 0 for a control without text.
int TextWidth(const QWidget& control);

}  // namespace ledboard
