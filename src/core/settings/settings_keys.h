#pragma once

#include <string>

namespace ledboard {

inline constexpr char kSectionData[] = "Data";
inline constexpr char kSectionFont16[] = "Font16";
inline constexpr char kSectionFont32[] = "Font32";

// The numbered keys and file names, such as "ScheduleHour1" or "comment10.txt".
std::string NumberedKey(const char* pattern, int number);

}  // namespace ledboard
