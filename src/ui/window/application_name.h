#pragma once

namespace ledboard {

// The caption of the board's own message boxes.
inline constexpr char kApplicationName[] = "ledboard";

}  // namespace ledboard
