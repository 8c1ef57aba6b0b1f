// The reference for the board's resident memory: an empty full-screen Qt window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.showFullScreen();
  return QApplication::exec();
}
