#include "qt/full_screen_yield.h"

#include <QGuiApplication>

namespace ledboard {

FullScreenYield::FullScreenYield(QWidget* board) {
  const bool wayland = QGuiApplication::platformName() == "wayland" ||
                       !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (!wayland || board == nullptr || !board->isFullScreen()) return;
  board_ = board;
  board->showMaximized();
}

FullScreenYield::~FullScreenYield() {
  if (!board_.isNull()) board_->showFullScreen();
}

}  // namespace ledboard
