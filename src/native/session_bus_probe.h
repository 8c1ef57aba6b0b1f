#pragma once

#include <chrono>
#include <string>

namespace ledboard {

// Whether the session bus at a D-Bus address answers within the time: a connection and the
// first step of its authentication. Only local sockets are asked (unix:path, unix:abstract,
// unix:runtime); an address of any other kind counts as answering, for the D-Bus library to
// judge. Every client of a bus whose daemon is stopped or hung waits for each call's whole
// time-out (25 s), the first ones while the program starts; asked first, such a bus can be left
// out of the program altogether.
//
// Threads: any; it keeps no state.
bool SessionBusAnswers(const std::string& address, std::chrono::milliseconds within);

}  // namespace ledboard
