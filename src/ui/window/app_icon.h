#pragma once

#include <QIcon>
#include <QImage>

namespace ledboard {

// The board's icon: a few lit and unlit LED dots, drawn here rather than loaded.
QImage AppIconImage(int size);
QIcon AppIcon();

}  // namespace ledboard
