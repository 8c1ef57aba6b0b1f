#pragma once

// The board's names on the session bus.
namespace ledboard::bus {

inline constexpr char kService[] = "org.kestrine.LedBoard1";
// The name of a board that finds kService taken: kService + kInstance + its process id.
inline constexpr char kInstance[] = ".instance";
inline constexpr char kPath[] = "/org/kestrine/LedBoard1";
inline constexpr char kInterface[] = "org.kestrine.LedBoard1";
// Every refusal and failure of a command: its message says why.
inline constexpr char kRefused[] = "org.kestrine.LedBoard1.Error.Refused";

}  // namespace ledboard::bus
