// Writes the board's icon as a PNG for installing: icon_writer <file> <size>.
#include <QImage>
#include <cstdlib>

#include "window/app_icon.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  QImage image = ledboard::AppIconImage(std::atoi(argv[2]));
  return image.save(argv[1], "PNG") ? 0 : 1;
}
