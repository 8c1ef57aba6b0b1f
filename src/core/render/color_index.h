#pragma once

#include <cstdint>

#include "platform/window_services.h"

namespace ledboard {

// The eight panel colours by ColorIndex 0 to 7.
inline constexpr Rgb kColorTable[8] = {
    {0, 0, 0},   {0, 0, 255},   {255, 0, 0},   {255, 0, 255},
    {0, 255, 0}, {0, 255, 255}, {255, 255, 0}, {255, 255, 255},
};

inline bool IsColorIndex(int color) { return color >= 0 && color <= 7; }

// Which of a strip's three colours is meant.
enum ColorRole : uint8_t { RoleUnlit = 0, RoleLit = 1, RoleBackground = 2 };

}  // namespace ledboard
