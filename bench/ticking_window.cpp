// The floor for the board's clock mode: a bare full-screen Qt window that repaints a strip of
// two dot columns once a second, as the clock's blinking colon makes the board do.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

class TickingWindow : public QWidget {
 public:
  TickingWindow() { setAttribute(Qt::WA_OpaquePaintEvent); }
  void Tick() {
    on_ = !on_;
    update(kStrip);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(kStrip, on_ ? Qt::red : Qt::white);
  }

 private:
  static constexpr QRect kStrip{500, 100, 42, 640};
  bool on_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TickingWindow window;
  if (QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
    window.setGeometry(screen->geometry());
  }
  window.showFullScreen();
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, &window, &TickingWindow::Tick);
  timer.start(1000);
  return QApplication::exec();
}
