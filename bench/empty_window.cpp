// The reference for the board's resident memory: an empty full-screen Qt window. Without a
// window manager (a bare Xvfb) showFullScreen alone leaves a window of the default size, so it
// takes the screen's geometry first, as the board does.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  if (QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
    window.setGeometry(screen->geometry());
  }
  window.showFullScreen();
  return QApplication::exec();
}
