#include "schedule/entry_cycle.h"

#include <optional>
#include <string>
#include <vector>

#include "schedule/number_list.h"
#include "schedule/schedule_times.h"

namespace ledboard {
namespace {

// How long a worker whose entry names no message waits between looks at its run flag. The end
// of a run stops the wait at once, so the look is only a safeguard: rare, so that an idle
// board wakes once a second for its tick and not again for this.
constexpr uint32_t kIdleWaitMs = 60'000;

}  // namespace

void EntryCycle::Scroll(uint32_t advance, std::stop_token stop) {
  const bool split = advance == 1;
  while (!columns_.ScrolledOff() && Going(stop)) {
    window_.RequestRepaint();
    if (scrolling_) columns_.Advance(advance);
    const auto settings = settings_.Current();
    time_.Sleep(StepDelay(split ? settings->splitSpeed : settings->commentSpeed), stop);
  }
}

void EntryCycle::ShowWaitingNotices(std::stop_token stop) {
  while (Going(stop)) {
    const std::optional<std::string> notice = notices_.Take();
    if (!notice) return;
    messages_.Notice(*notice);
    messages_.ShowStandardColors();
    columns_.Show(kPhaseNotice);
    Scroll(2, stop);
  }
}

void EntryCycle::Run(int entry, std::stop_token stop) {
  const auto settings = settings_.Current();
  const std::vector<int> standard = ParseNumberList(Row(*settings, entry).comment);
  const std::vector<int> split = ParseNumberList(Row(*settings, entry).split);
  empty_ = standard.empty() && split.empty();
  std::size_t standardAt = 0;
  std::size_t splitAt = 0;
  // The two lists take turns, each from where it stopped.
  auto showNext = [&](const std::vector<int>& list, std::size_t& at, bool asSplit) {
    if (list.empty()) return;
    ShowWaitingNotices(stop);
    if (!Going(stop)) return;
    shownNumber_ = list[at];
    if (asSplit) {
      messages_.Split(list[at]);
      messages_.ShowSplitColors();
    } else {
      messages_.Standard(list[at]);
      messages_.ShowStandardColors();
    }
    columns_.Show(asSplit ? kPhaseSplit : kPhaseStandard);
    Scroll(asSplit ? 1 : 2, stop);
    at = (at + 1) % list.size();
  };
  while (Going(stop)) {
    showNext(standard, standardAt, false);
    if (!Going(stop)) break;
    showNext(split, splitAt, true);
    if (standard.empty() && split.empty()) time_.Sleep(kIdleWaitMs, stop);
  }
  stage_.Blank32(0);
  columns_.Show(kPhaseStandard);
  window_.RequestRepaint();
}

}  // namespace ledboard
