// The floor for the board's scrolling: a bare full-screen Qt window that repaints and flushes
// the whole panel area (where the board would put it on this screen) at every step, as a board
// that redrew every dot each step would. Usage: flush_window <ms a step>.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace {

class FlushWindow : public QWidget {
 public:
  FlushWindow() { setAttribute(Qt::WA_OpaquePaintEvent); }
  void Step() {
    on_ = !on_;
    update(Panel());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(Panel(), on_ ? QColor(0, 0, 255) : QColor(255, 255, 255));
  }

 private:
  // The panel's 1007 x 768 picture fitted to the window and centred.
  QRect Panel() const {
    const double scale = std::min(width() / 1007.0, height() / 768.0);
    const int w = static_cast<int>(1007 * scale);
    const int h = static_cast<int>(768 * scale);
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
  }
  bool on_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int ms = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 50;
  FlushWindow window;
  if (QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
    window.setGeometry(screen->geometry());
  }
  window.showFullScreen();
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, &window, &FlushWindow::Step);
  timer.start(ms);
  return QApplication::exec();
}
