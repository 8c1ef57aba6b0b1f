#include <gtest/gtest.h>

#include "fakes/fake_platform.h"

namespace ledboard::testing {
namespace {

struct Shown {
  int32_t phase;
  int number;
  friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& s, std::ostream* os) { *os << "(" << s.phase << "," << s.number << ")"; }

class PlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board.files.PutAllMessages("AB", "H", "abc");
    board.Make();
  }
  // Runs the worker's loop until `phases` phases have begun; records each with its step count.
  std::vector<Shown> Run(int phases, std::vector<int>* steps = nullptr) {
    PanelState& s = board.State();
    std::vector<Shown> shown{{s.phase, s.messageNumber}};
    // Every later phase's first sleep is that of the step that began it.
    int count = 1;
    board.clock.onSleep = [&](uint32_t) {
      ++count;
      Shown now{s.phase, s.messageNumber};
      if (!(now == shown.back())) {
        if (steps) steps->push_back(count - 1);
        count = 1;
        shown.push_back(now);
        if (static_cast<int>(shown.size()) > phases) s.closing = 1;
      }
    };
    board.dialog->RunPlayback();
    board.clock.onSleep = nullptr;
    return shown;
  }
  void LayFirst(int number) {
    PanelState& s = board.State();
    s.messageNumber = static_cast<uint8_t>(number);
    board.dialog->LoadMessageFile("comment" + std::to_string(number) + ".txt");
    board.dialog->LayoutStandardText();
  }
  FakeBoard board;
};

TEST_F(PlaybackTest, PhasesWithoutTheAnnouncementWrapFromTenToOne) {
  LayFirst(9);
  EXPECT_EQ(Run(5), (std::vector<Shown>{{0, 9}, {1, 9}, {0, 10}, {1, 10}, {0, 1}, {1, 1}}));
}

TEST_F(PlaybackTest, PhasesWithTheAnnouncement) {
  board.State().announceTime = 1;
  LayFirst(9);
  EXPECT_EQ(Run(6),
            (std::vector<Shown>{{0, 9}, {1, 9}, {2, 9}, {0, 10}, {1, 10}, {2, 10}, {0, 1}}));
}

TEST_F(PlaybackTest, StepCountsFollowTheCellsOfTheLastText) {
  board.State().announceTime = 1;
  board.files.Put("headline1.txt", std::string(40, 'H'));  // the headline does not count
  LayFirst(1);
  std::vector<int> steps;
  Run(3, &steps);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0], 16 * 2 + 48);   // standard "AB"
  EXPECT_EQ(steps[1], 8 * 3 + 48);    // lower row "abc"
  EXPECT_EQ(steps[2], 16 * 36 + 48);  // the announcement: 624 steps
  EXPECT_EQ(board.clock.ElapsedMs() % 50, 0u);
}

TEST_F(PlaybackTest, AMissingFileScrollsFortyEightBlankSteps) {
  board.files.Remove("comment2.txt");
  LayFirst(1);
  std::vector<int> steps;
  Run(3, &steps);
  EXPECT_EQ(steps[2], 48);
  std::vector<ShownBox> boxes = board.window.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "comment2.txtがありません。");
}

TEST_F(PlaybackTest, TheHeadlineStandsStillAndShowsItsFirstFortyEightColumns) {
  board.files.Put("headline1.txt", std::string(10, 'H'));  // 80 columns
  LayFirst(1);
  PanelState& s = board.State();
  std::vector<ColumnWord> upper;
  int splitSteps = 0;
  board.clock.onSleep = [&](uint32_t) {
    if (s.phase != kPhaseSplit) return;
    std::vector<ColumnWord> now(s.columns.begin() + kSplitBufferStart, s.columns.end());
    if (upper.empty()) upper = now;
    EXPECT_EQ(now, upper);
    if (++splitSteps == 40) s.closing = 1;
  };
  board.dialog->RunPlayback();
  ASSERT_EQ(upper.size(), 48u);
  EXPECT_NE(upper[1], 0);  // cells 0 to 5 of the headline (the fake lights columns 1 to 4)
  EXPECT_NE(upper[41], 0);
}

TEST_F(PlaybackTest, APauseInAStepThatEndsAPhaseCompletesTheLoadFirst) {
  LayFirst(1);
  PanelState& s = board.State();
  board.files.onRead = [&](const std::string& name) {
    if (name == "headline1.txt") s.paused = 1;
  };
  std::vector<std::string> readsAtSettings;
  board.dialogs.settings = [&](SettingsValues&) {
    readsAtSettings = board.files.Reads();
    board.files.onRead = nullptr;
    return false;
  };
  board.dialog->RunPlayback();
  ASSERT_FALSE(readsAtSettings.empty());
  EXPECT_EQ(readsAtSettings.back(), "comment_split1.txt");
  EXPECT_EQ(s.phase, kPhaseSplit);
  EXPECT_EQ(s.scrollPos, 0u);
  // The reload after the settings: the split message again.
  std::vector<std::string> reads = board.files.Reads();
  EXPECT_EQ(reads[reads.size() - 2], "headline1.txt");
  EXPECT_EQ(reads.back(), "comment_split1.txt");
  EXPECT_FALSE(s.worker);
}

TEST_F(PlaybackTest, ResumeContinuesFromThePausedOffset) {
  LayFirst(1);
  PanelState& s = board.State();
  int sleeps = 0;
  board.clock.onSleep = [&](uint32_t) {
    if (++sleeps == 10) s.paused = 1;
  };
  board.dialog->RunPlayback();
  EXPECT_EQ(s.scrollPos, 20u);
  EXPECT_EQ(board.dialogs.settingsDialogs, 1);
  s.paused = 0;
  uint32_t first = 0;
  board.clock.onSleep = [&](uint32_t) {
    if (first == 0) first = s.scrollPos;
    s.closing = 1;
  };
  board.dialog->RunPlayback();
  EXPECT_EQ(first, 22u);
  EXPECT_EQ(board.dialogs.settingsDialogs, 1);  // a close opens no settings
}

TEST_F(PlaybackTest, APauseInTheAnnouncementReloadsNothing) {
  PanelState& s = board.State();
  s.phase = kPhaseAnnouncement;
  board.dialog->ComposeTimeAnnouncement();
  board.dialog->LayoutStandardText();
  board.clock.onSleep = [&](uint32_t) { s.paused = 1; };
  const std::size_t before = board.files.Reads().size();
  board.dialog->RunPlayback();
  EXPECT_EQ(board.files.Reads().size(), before);
  EXPECT_EQ(s.textLength, 36u);
}

TEST_F(PlaybackTest, FilesReplacedOrDeletedWhileShownAreReadAfreshAndTheCycleGoesOn) {
  LayFirst(1);
  PanelState& s = board.State();
  board.files.Put("comment2.txt", std::string(3000, 'x'));  // replaced by a file too large
  board.files.Remove("headline1.txt");                      // deleted while message 1 shows
  board.files.Put("comment_split1.txt", "\xFF\xFE\x81\x00\x9F\xFD\x0D");  // random bytes
  std::vector<Shown> shown = Run(4);
  EXPECT_EQ(shown.back(), (Shown{0, 3}));
  std::vector<ShownBox> boxes = board.window.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "headline1.txtがありません。");
  EXPECT_EQ(boxes[1].text, "comment2.txtのファイルが大きすぎます。");
  EXPECT_EQ(s.closing, 1);
}

TEST_F(PlaybackTest, ASpeedOfZeroStillSleeps) {
  board.State().commentSpeed = 0;
  LayFirst(1);
  std::vector<uint32_t> delays;
  board.clock.onSleep = [&](uint32_t ms) {
    delays.push_back(ms);
    board.State().closing = 1;
  };
  board.dialog->RunPlayback();
  EXPECT_EQ(delays, (std::vector<uint32_t>{1}));
}

TEST_F(PlaybackTest, ANewStandardMessageTakesTheStandardColours) {
  PanelState& s = board.State();
  s.colorStdOn = 6;
  s.colorUpperOn = 3;
  s.colorLowerOn = 4;
  LayFirst(1);
  Run(2);
  EXPECT_EQ(s.phase, kPhaseStandard);
  EXPECT_EQ(s.stripUpper.Entry(kLitEntry), (Rgb{255, 255, 0}));
  EXPECT_EQ(s.stripLower.Entry(kLitEntry), (Rgb{0, 255, 0}));
}

}  // namespace
}  // namespace ledboard::testing
