/*
 * Drains the notice queue on a worker, scrolling each text off before taking the next.
 */
#include "playback/notice_runner.h"

#include <optional>
#include <string>

namespace ledboard {

bool NoticeRunner::ShowWaiting() {
  // Checked first because Start() would block until the running notice ends.
  if (Busy()) return true;
  if (!notices_.Waiting()) return false;
  worker_.Start([this](std::stop_token stop) { Run(stop); });
  return true;
}

void NoticeRunner::Run(std::stop_token stop) {
  while (!stop.stop_requested()) {
    const std::optional<std::string> notice = notices_.Take();
    if (!notice) break;
    messages_.Notice(*notice);
    messages_.ShowStandardColors();
    columns_.Show(kPhaseNotice);
    while (!columns_.ScrolledOff() && !stop.stop_requested()) {
      window_.RequestRepaint();
      columns_.Advance(2);
      // Speed is read at every step, so a changed setting applies mid-notice.
      clock_.Sleep(StepDelay(settings_.Current()->commentSpeed), stop);
    }
  }
  stage_.Blank32(0);
  columns_.Show(kPhaseStandard);
  window_.RequestRepaint();
}

}  // namespace ledboard
