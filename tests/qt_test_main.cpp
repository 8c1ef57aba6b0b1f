#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // As the installed program is named; the captions of the dialogs' boxes follow the name.
  QApplication::setApplicationName("ledboard");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
