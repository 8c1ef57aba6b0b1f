#include "system_clock.h"

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>

namespace ledboard {

void SystemClock::Sleep(uint32_t ms, std::stop_token stop) {
  // A condition that nothing notifies: only the time or a stop request ends the wait.
  std::mutex mutex;
  std::condition_variable_any woken;
  std::unique_lock lock(mutex);
  woken.wait_for(lock, stop, std::chrono::milliseconds(ms), [] { return false; });
}

LocalTime SystemClock::Now() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return LocalTime{tm.tm_year + 1900, tm.tm_mon, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace ledboard
