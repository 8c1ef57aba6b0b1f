#include <gtest/gtest.h>

#include <QApplication>

#include "dialogs/dialog_font.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // As the installed program is named; the captions of the dialogs' boxes follow the name.
  QApplication::setApplicationName("ledboard");
  // The program's dialog font; LEDBOARD_TEST_DPI scales it as a screen of that resolution
  // would (the offscreen platform has one resolution only).
  QFont font = ledboard::DialogFont();
  const int dpi = qEnvironmentVariableIntValue("LEDBOARD_TEST_DPI");
  if (dpi > 0) font.setPointSizeF(font.pointSizeF() * dpi / 96.0);
  QApplication::setFont(font);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
