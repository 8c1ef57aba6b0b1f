/*
 * Runs the playback loop on a fake board and checks the order of its phases, their step counts,
 * the files it reads and how a pause, a close or a stop ends it. The tests act from inside the
 * loop through the fake clock's onSleep hook, which sees the board after each step and asks the
 * gate to close or pause, since the loop otherwise goes on cycling. PlaybackTest drives the loop
 * directly and builds it on first use, so settings and files are put in place before that.
 * PlaybackWorkerTest goes through the whole board and its clicks instead.
 */
#include <gtest/gtest.h>

#include "fakes/fake_platform.h"
#include "settings/settings_keys.h"

namespace ledboard::testing {
namespace {

// Identifies one phase of the cycle: phase 0 is the standard text, 1 the split picture, 2 the
// announcement, each with its message number.
struct Shown {
  int32_t phase;
  int number;
  friend bool operator==(const Shown&, const Shown&) = default;
};

// GoogleTest finds this by argument-dependent lookup and prints (1,9) in a failure instead of raw
// bytes.
void PrintTo(const Shown& s, std::ostream* os) { *os << "(" << s.phase << "," << s.number << ")"; }

class PlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override { board.files.PutAllMessages("AB", "H", "abc"); }
  // Builds the parts and the loop once, on the first call. What a test stores before that call is
  // there when the board is built; what it changes later is met by a board already made.
  BoardParts& Parts() {
    if (!parts) {
      parts = board.MakeParts();
      loop = std::make_unique<PlaybackLoop>(*parts, board);
    }
    return *parts;
  }
  PlaybackLoop& Loop() {
    Parts();
    return *loop;
  }
  Shown Now() { return Shown{Parts().columns.Phase(), Loop().cycle.MessageNumber()}; }
  // Runs the loop from the first phase that shows `from` until `phases` phases more have begun;
  // records each with its step count.
  std::vector<Shown> Run(int phases, std::vector<int>* steps = nullptr, Shown from = {0, 1}) {
    std::vector<Shown> shown;
    // When the board already stands at the starting phase it is recorded here; otherwise the hook
    // discards steps until that phase comes up.
    if (Now() == from) shown.push_back(from);
    // Every later phase's first sleep is that of the step that began it.
    int count = 1;
    // A phase's last step already begins the next one, so the sleep that reveals the change
    // belongs to the new phase. After 80 steps the count stands at 81: 80 is recorded and the
    // count restarts at 1.
    board.clock.onSleep = [&](uint32_t) {
      ++count;
      const Shown now = Now();
      if (shown.empty()) {
        if (now == from) {
          shown.push_back(now);
          count = 1;
        }
        return;
      }
      if (!(now == shown.back())) {
        if (steps) steps->push_back(count - 1);
        count = 1;
        shown.push_back(now);
        // The starting phase is in the list too, so three phases more mean four entries and three
        // step counts.
        if (static_cast<int>(shown.size()) > phases) Loop().gate.BeginClose();
      }
    };
    Loop().Run();
    // The hook refers to locals of this function and must not outlive it.
    board.clock.onSleep = nullptr;
    return shown;
  }
  FakeBoard board;
  std::unique_ptr<BoardParts> parts;
  // Declared after the parts and the board, so that it is destroyed before them.
  std::unique_ptr<PlaybackLoop> loop;
};

TEST_F(PlaybackTest, PhasesWithoutTheAnnouncementWrapFromTenToOne) {
  EXPECT_EQ(Run(5, nullptr, {0, 9}),
            (std::vector<Shown>{{0, 9}, {1, 9}, {0, 10}, {1, 10}, {0, 1}, {1, 1}}));
}

// With the setting at 1, phase 2 follows the split phase of every message.
TEST_F(PlaybackTest, PhasesWithTheAnnouncement) {
  board.store.Put(kSectionData, "Jikoku", 1);
  EXPECT_EQ(Run(6, nullptr, {0, 9}),
            (std::vector<Shown>{{0, 9}, {1, 9}, {2, 9}, {0, 10}, {1, 10}, {2, 10}, {0, 1}}));
}

TEST_F(PlaybackTest, StepCountsFollowTheCellsOfTheLastText) {
  board.store.Put(kSectionData, "Jikoku", 1);
  board.files.Put("headline1.txt", std::string(40, 'H'));  // the headline does not count
  std::vector<int> steps;
  Run(3, &steps);
  // A text scrolls its own width plus the 48 columns of the panel: 2 cells of 16 give 32 + 48 =
  // 80, 3 cells of 8 give 24 + 48 = 72. The 40-cell headline would have made the split phase far
  // longer if it counted.
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0], 16 * 2 + 48);   // standard "AB"
  EXPECT_EQ(steps[1], 8 * 3 + 48);    // lower row "abc"
  EXPECT_EQ(steps[2], 16 * 36 + 48);  // the announcement: 624 steps
  EXPECT_EQ(board.clock.ElapsedMs() % 50, 0u);
}

TEST_F(PlaybackTest, AMissingFileScrollsFortyEightBlankSteps) {
  board.files.Remove("comment2.txt");
  std::vector<int> steps;
  Run(3, &steps);
  // Index 2 is the standard phase of message 2, after both phases of message 1. Zero cells leave
  // only the panel's 48 columns.
  EXPECT_EQ(steps[2], 48);
  std::vector<ShownBox> boxes = board.window.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "comment2.txtがありません。");
}

TEST_F(PlaybackTest, TheHeadlineStandsStillAndShowsItsFirstFortyEightColumns) {
  board.files.Put("headline1.txt", std::string(10, 'H'));  // 80 columns
  BoardParts& p = Parts();
  std::vector<ColumnWord> upper;
  int splitSteps = 0;
  board.clock.onSleep = [&](uint32_t) {
    if (p.columns.Phase() != kPhaseSplit) return;
    std::vector<ColumnWord> now;
    for (int i = 0; i < kPanelColumns; ++i) now.push_back(WordAt(p.columns, kTextAreaWords + i));
    if (upper.empty()) upper = now;
    EXPECT_EQ(now, upper);
    EXPECT_EQ(p.columns.Picture().upper[1], now[1]);
    // Closes after 40 split steps, before the 72 steps of "abc" would end the phase.
    if (++splitSteps == 40) Loop().gate.BeginClose();
  };
  Loop().Run();
  ASSERT_EQ(upper.size(), 48u);
  // Cells are 8 columns wide, so column 1 lies in cell 0 and column 41 is column 1 of cell 5, the
  // last that fits in 48 columns.
  EXPECT_NE(upper[1], 0);  // cells 0 to 5 of the headline (the fake lights columns 1 to 4)
  EXPECT_NE(upper[41], 0);
}

TEST_F(PlaybackTest, APauseInTheAnnouncementReloadsNothing) {
  BoardParts& p = Parts();
  p.columns.Show(kPhaseAnnouncement);
  p.messages.Announcement();
  board.clock.onSleep = [&](uint32_t) { Loop().gate.Pause(true); };
  // Counted after the announcement is laid out, so that only reads made by the run or the reload
  // would show.
  const std::size_t before = board.files.Reads().size();
  EXPECT_EQ(Loop().Run(), PlaybackGate::Pass::kPaused);
  Loop().cycle.ReloadCurrent();
  EXPECT_EQ(board.files.Reads().size(), before);
  EXPECT_EQ(p.columns.TextCells(), 36u);
}

TEST_F(PlaybackTest, FilesReplacedOrDeletedWhileShownAreReadAfreshAndTheCycleGoesOn) {
  // The board is made before the files change, so it meets the changes in mid-cycle and not at its
  // start.
  Parts();
  board.files.Put("comment2.txt", std::string(3000, 'x'));  // replaced by a file too large
  board.files.Remove("headline1.txt");                      // deleted while message 1 shows
  board.files.Put("comment_split1.txt", "\xFF\xFE\x81\x00\x9F\xFD\x0D");  // random bytes
  std::vector<Shown> shown = Run(4);
  EXPECT_EQ(shown.back(), (Shown{0, 3}));
  std::vector<ShownBox> boxes = board.window.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "headline1.txtがありません。");
  EXPECT_EQ(boxes[1].text, "comment2.txtのファイルが大きすぎます。");
  EXPECT_TRUE(Loop().gate.Closing());
}

// A speed of 0 edited into the file scrolls at the fastest the settings allow, never without a
// pause.
TEST_F(PlaybackTest, AStoredSpeedOfZeroScrollsAtTheFastestTheSettingsAllow) {
  board.store.Put(kSectionData, "commentspeed", 0);
  std::vector<uint32_t> delays;
  board.clock.onSleep = [&](uint32_t ms) {
    delays.push_back(ms);
    // Closing in the first sleep leaves exactly one delay to compare.
    Loop().gate.BeginClose();
  };
  Loop().Run();
  EXPECT_EQ(delays, (std::vector<uint32_t>{10}));
}

TEST_F(PlaybackTest, AStopRequestEndsTheLoopAsAClose) {
  std::stop_source stop;
  board.clock.onSleep = [&](uint32_t) { stop.request_stop(); };
  EXPECT_EQ(Loop().Run(stop.get_token()), PlaybackGate::Pass::kClosing);
  EXPECT_FALSE(Loop().gate.InLoop());
}

TEST_F(PlaybackTest, ANewStandardMessageTakesTheStandardColours) {
  board.store.Put(kSectionData, "commentcolor_e", 6);
  board.store.Put(kSectionData, "splitcolor_e_u", 3);
  board.store.Put(kSectionData, "splitcolor_e_d", 4);
  // Ends on the standard phase of message 2, past a split phase, so the upper strip must have gone
  // back from the split colour to the standard one.
  Run(2);
  EXPECT_EQ(parts->columns.Phase(), kPhaseStandard);
  EXPECT_EQ(StripColor(*parts->strips.UpperImages(), kLitEntry), (Rgb{255, 255, 0}));
  EXPECT_EQ(StripColor(*parts->strips.LowerImages(), kLitEntry), (Rgb{0, 255, 0}));
}

// The worker as the board runs it: a pause leaves the loop for the settings and a reload.
class PlaybackWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override { board.files.PutAllMessages("AB", "H", "abc"); }
  FakeBoard board;
};

TEST_F(PlaybackWorkerTest, APauseInAStepThatEndsAPhaseCompletesTheLoadFirst) {
  // The click lands in the middle of a load, between the headline and the split text.
  board.files.onRead = [&](const std::string& name) {
    if (name == "headline1.txt") board.board->OnLeftClick();
  };
  std::vector<std::string> readsAtSettings;
  board.dialogs.settings = [&](SettingsValues&) {
    readsAtSettings = board.files.Reads();
    // The reload after the settings reads headline1.txt again; with the hook still set it would
    // click once more.
    board.files.onRead = nullptr;
    return false;
  };
  board.Make().Start();
  ASSERT_FALSE(readsAtSettings.empty());
  EXPECT_EQ(readsAtSettings.back(), "comment_split1.txt");
  EXPECT_EQ(board.board->Columns().Phase(), kPhaseSplit);
  EXPECT_EQ(board.board->Columns().ScrollPos(), 0u);
  // The reload after the settings: the split message again.
  std::vector<std::string> reads = board.files.Reads();
  EXPECT_EQ(reads[reads.size() - 2], "headline1.txt");
  EXPECT_EQ(reads.back(), "comment_split1.txt");
  EXPECT_FALSE(board.Parts().playback.InLoop());
}

TEST_F(PlaybackWorkerTest, ResumeContinuesFromThePausedOffsetAndACloseOpensNoSettings) {
  int sleeps = 0;
  board.clock.onSleep = [&](uint32_t) {
    if (++sleeps == 10) board.board->OnLeftClick();
  };
  board.Make().Start();
  // Ten steps of two words for each column. The resumed run's first sleep sees 22, one step
  // further, so nothing was rewound.
  EXPECT_EQ(board.board->Columns().ScrollPos(), 20u);
  EXPECT_EQ(board.dialogs.settingsDialogs, 1);
  uint32_t first = 0;
  board.window.ScriptAnswers({MessageAnswer::kYes});
  board.clock.onSleep = [&](uint32_t) {
    // Lets the clicks below happen in the first sleep only.
    if (first != 0) return;
    first = board.board->Columns().ScrollPos();
    board.board->OnRightClick();
    board.board->OnCloseRequest();
  };
  board.board->OnLeftClick();
  EXPECT_EQ(first, 22u);
  EXPECT_EQ(board.window.quits, 1);
  EXPECT_EQ(board.dialogs.settingsDialogs, 1);  // a close opens no settings
}

}  // namespace
}  // namespace ledboard::testing
