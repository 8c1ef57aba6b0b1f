#pragma once

namespace ledboard {

inline constexpr char kApplicationName[] = "ledboard";  // caption of the board's own boxes
inline constexpr char kSectionData[] = "Data";
inline constexpr char kSectionFont16[] = "Font16";
inline constexpr char kSectionFont32[] = "Font32";

}  // namespace ledboard
