#include "window/app_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace ledboard {

QImage AppIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::black);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(0, 0, size, size), size / 8.0, size / 8.0);
  // A 5 x 5 grid showing an arrow of lit blue dots over white unlit ones.
  static const char* const kRows[5] = {"..#..", "...#.", "#####", "...#.", "..#.."};
  // A dot fills 0.8 of its cell: at size 16 a cell is 3.2 pixels and a dot 2.56, leaving 0.64
  // between neighbours.
  const double pitch = size / 5.0;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      p.setBrush(kRows[r][c] == '#' ? QColor(40, 90, 255) : QColor(235, 235, 235));
      p.drawEllipse(
          QRectF(c * pitch + pitch * 0.1, r * pitch + pitch * 0.1, pitch * 0.8, pitch * 0.8));
    }
  }
  return image;
}

namespace {

// Draws the icon at the size asked, when it is asked: the window system takes the pictures it
// wants as a window is made, and none of them stays with the board afterwards.
class AppIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    painter->drawImage(rect, AppIconImage(std::min(rect.width(), rect.height())));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    return QPixmap::fromImage(AppIconImage(std::min(size.width(), size.height())));
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128)};
  }
  QIconEngine* clone() const override { return new AppIconEngine; }
};

}  // namespace

QIcon AppIcon() { return QIcon(new AppIconEngine); }

}  // namespace ledboard
