/*
 * Paints the icon in code at whatever size is asked, so that the window and the installed PNG show
 * the same picture, drawn afresh for each size instead of scaled.
 */
#include "window/app_icon.h"

#include <QPainter>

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

QIcon AppIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128}) icon.addPixmap(QPixmap::fromImage(AppIconImage(size)));
  return icon;
}

}  // namespace ledboard
