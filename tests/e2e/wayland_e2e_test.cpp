#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>
#include <map>

#include "e2e/panel_checks.h"
#include "e2e/wayland_session.h"

namespace ledboard::testing {
namespace {

using Client = WaylandSession::Client;

// The board under a Wayland compositor, as a native Wayland client and through Xwayland.
class WaylandE2eTest : public ::testing::TestWithParam<Client> {
 protected:
  WaylandE2eTest() : w(GetParam()) {}
  void SetUp() override {
    ASSERT_TRUE(w.started()) << w.error().toStdString();
    w.WriteEmptyMessages();
    w.WriteFile("comment1.txt", "I");
  }
  // An ASSERT here returns from this method alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to stop the test as well.
  void StartBoard(const QString& settings, const QStringList& arguments = {}) {
    w.WriteSettings("[Data]\n" + settings);
    ASSERT_TRUE(w.StartBoardWith(arguments, {})) << w.BoardReport().toStdString();
    ASSERT_TRUE(w.WaitForWindow("^ledboard$", 30000))
        << "no board window: " << w.BoardReport().toStdString();
  }
  WaylandSession w;
};

TEST_P(WaylandE2eTest, EveryFrameOfAScrollShowsEveryDot) {
  ASSERT_NO_FATAL_FAILURE(StartBoard("Start=0\ncommentspeed=300\n"));
  const std::string failure = FollowGlyph(w, 12);
  EXPECT_TRUE(failure.empty()) << failure << "; " << w.BoardReport().toStdString();
}

TEST_P(WaylandE2eTest, TheModeQuestionShowsAboveTheBoardAndReturnAnswersIt) {
  ASSERT_NO_FATAL_FAILURE(StartBoard("Start=1\ncommentspeed=30\n"));
  ASSERT_TRUE(w.WaitForWindow("^モード選択$")) << "the mode question is not shown";
  // sway leaves the keyboard with a full-screen window: the board leaves full screen while the
  // question is open, so that a kiosk with only a keyboard can answer it.
  w.Key("Return");
  ASSERT_TRUE(w.WaitForNoWindow("^モード選択$")) << "Return did not answer the question";
  bool found = false;
  w.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0 && OnlyDots(d); },
                 &found, 30000);
  EXPECT_TRUE(found) << "no message after the question";
}

// The board leaves full screen for the question and waits for the compositor's answer before
// it shows it: SIGTERM then still ends it at once.
TEST_P(WaylandE2eTest, SigtermAtTheModeQuestionEndsTheBoardInOrder) {
  ASSERT_NO_FATAL_FAILURE(StartBoard("Start=1\ncommentspeed=30\n"));
  ASSERT_TRUE(w.WaitForWindow("^モード選択$")) << "the mode question is not shown";
  w.Terminate();
  EXPECT_EQ(w.WaitForExit(3000), 0) << w.BoardReport().toStdString();
}

TEST_P(WaylandE2eTest, SigtermEndsTheBoardInOrder) {
  ASSERT_NO_FATAL_FAILURE(StartBoard("Start=0\ncommentspeed=20000\n"));
  w.Terminate();
  EXPECT_EQ(w.WaitForExit(3000), 0) << w.BoardReport().toStdString();
}

// Start after start, the board comes up full screen, not tiled (through Xwayland, a native
// window made before the show came up tiled in about one start in four).
TEST_P(WaylandE2eTest, EveryStartIsFullScreen) {
  for (int start = 0; start < 8; ++start) {
    ASSERT_NO_FATAL_FAILURE(StartBoard("Start=0\ncommentspeed=30\n"));
    QJsonObject window;
    QDeadlineTimer settled(3000);
    while (!settled.hasExpired()) {
      window = w.Window("ledboard");
      if (window.value("fullscreen_mode").toInt() == 1) break;
      QThread::msleep(50);
    }
    EXPECT_EQ(window.value("fullscreen_mode").toInt(), 1) << "start " << start;
    w.Terminate();
    ASSERT_EQ(w.WaitForExit(5000), 0) << w.BoardReport().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Clients, WaylandE2eTest,
                         ::testing::Values(Client::kWayland, Client::kXwayland),
                         [](const auto& info) {
                           return info.param == Client::kWayland ? "Wayland" : "Xwayland";
                         });

// Outputs that change and outputs chosen, on native Wayland.
class WaylandOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.started()) << w.error().toStdString();
    w.WriteEmptyMessages();
    w.WriteFile("comment1.txt", "IIIIIIIIIIIIIIII");
    w.WriteSettings("[Data]\nStart=0\ncommentspeed=30\n");
  }
  // The layout says where in the screenshot the dots are looked for, so it is set before the wait.
  // True therefore means text was seen at that size and place, not just somewhere on the screen.
  bool PanelIn(const PanelLayout& layout) {
    w.SetPanelLayout(layout);
    bool found = false;
    w.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0 && OnlyDots(d); },
                   &found, 30000);
    return found;
  }
  WaylandSession w{Client::kWayland};
};

TEST_F(WaylandOutputTest, ANewOutputSizeRefitsThePanel) {
  ASSERT_TRUE(w.StartBoardWith({}, {})) << w.BoardReport().toStdString();
  ASSERT_TRUE(w.WaitForWindow("^ledboard$", 30000)) << w.BoardReport().toStdString();
  // Text at the first layout shows that the board had settled before the mode changes, so the
  // second check can only pass through a refit.
  ASSERT_TRUE(PanelIn(kActualSizeLayout)) << w.BoardReport().toStdString();
  ASSERT_TRUE(w.Sway("output HEADLESS-1 mode 1920x1080"));
  EXPECT_TRUE(PanelIn(FitLayout(1920, 1080))) << "the panel was not fitted to 1920 x 1080";
}

// A live change of the output's scale: the panel is drawn at the new device pixel ratio, every
// dot crisp, not the old picture blown up.
TEST_F(WaylandOutputTest, ALiveScaleChangeKeepsThePanelCrisp) {
  ASSERT_TRUE(w.StartBoardWith({}, {})) << w.BoardReport().toStdString();
  ASSERT_TRUE(w.WaitForWindow("^ledboard$", 30000)) << w.BoardReport().toStdString();
  ASSERT_TRUE(PanelIn(kActualSizeLayout)) << w.BoardReport().toStdString();
  ASSERT_TRUE(w.Sway("output HEADLESS-1 scale 2"));
  EXPECT_TRUE(PanelIn(FitLayout(1024, 768))) << "the panel is not crisp at scale 2";
}

TEST_F(WaylandOutputTest, ScreenPutsTheBoardOnTheNamedOutput) {
  ASSERT_TRUE(w.Sway("create_output"));
  // HEADLESS-1 starts at 0,0, so this one's left edge at x = 1024 is given in the layout both
  // share. Its size differs too, which gives it a panel layout of its own.
  ASSERT_TRUE(w.Sway("output HEADLESS-2 mode 1280x1024 position 1024 0"));
  ASSERT_TRUE(w.StartBoardWith({"--screen", "HEADLESS-2"}, {})) << w.BoardReport().toStdString();
  ASSERT_TRUE(w.WaitForWindow("^ledboard$", 30000)) << w.BoardReport().toStdString();
  w.SetScreenOutput("HEADLESS-2");
  EXPECT_TRUE(PanelIn(FitLayout(1280, 1024))) << w.BoardReport().toStdString();
  // The first output does not show it.
  w.SetScreenOutput("HEADLESS-1");
  w.SetPanelLayout(kActualSizeLayout);
  // A white corner dot at the actual-size layout would mean a panel on this output as well.
  EXPECT_NE(w.Shot().dot[0][0], kWhite);
}

TEST_F(WaylandOutputTest, AScreenNotThereIsOneLineWithTheNamesAndCodeTwo) {
  ASSERT_TRUE(w.StartBoardWith({"--screen", "HDMI-9"}, {}));
  // The board has to end by itself here: no signal is sent.
  EXPECT_EQ(w.WaitForExit(15000), 2);
  const QString report = w.BoardReport();
  EXPECT_TRUE(report.contains("ledboard: no screen named 'HDMI-9'; the screens are: HEADLESS-1"))
      << report.toStdString();
}

}  // namespace
}  // namespace ledboard::testing

namespace ledboard::testing {
namespace {

// The output asked for is kept for the next start; a kept one that is not there yet takes the
// board as soon as it comes (a TV switched on after the board), as it does when it comes back.
TEST_F(WaylandOutputTest, TheOutputAskedForIsKeptAndTakesTheBoardWhenItComes) {
  ASSERT_TRUE(w.Sway("create_output"));
  ASSERT_TRUE(w.Sway("output HEADLESS-2 mode 1280x1024 position 1024 0"));
  ASSERT_TRUE(w.StartBoardWith({"--screen", "HEADLESS-2"}, {})) << w.BoardReport().toStdString();
  ASSERT_TRUE(w.WaitForWindow("^ledboard$", 30000)) << w.BoardReport().toStdString();
  w.Terminate();
  ASSERT_EQ(w.WaitForExit(), 0) << w.BoardReport().toStdString();
  const QString kept = w.SettingsText();
  EXPECT_TRUE(kept.contains("[Display]\nScreen=HEADLESS-2")) << kept.toStdString();

  WaylandSession later{Client::kWayland};
  ASSERT_TRUE(later.started()) << later.error().toStdString();
  later.WriteEmptyMessages();
  later.WriteFile("comment1.txt", "IIIIIIIIIIIIIIII");
  later.WriteSettings(kept);
  ASSERT_TRUE(later.StartBoardWith({}, {})) << later.BoardReport().toStdString();
  ASSERT_TRUE(later.WaitForWindow("^ledboard$", 30000)) << later.BoardReport().toStdString();
  bool found = false;
  later.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found, 30000);
  EXPECT_TRUE(found) << "not on the output there is: " << later.BoardReport().toStdString();
  EXPECT_TRUE(later.BoardReport().contains("the screen HEADLESS-2 of the settings is not there"))
      << later.BoardReport().toStdString();
  ASSERT_TRUE(later.Sway("create_output"));
  ASSERT_TRUE(later.Sway("output HEADLESS-2 mode 1280x1024 position 1024 0"));
  later.SetScreenOutput("HEADLESS-2");
  later.SetPanelLayout(FitLayout(1280, 1024));
  later.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0 && OnlyDots(d); },
                     &found, 30000);
  EXPECT_TRUE(found) << "the board did not take the output it was asked for";
}

// Through Xwayland, --screen takes the compositor's name of an output.
TEST(WaylandXwaylandScreenTest, ScreenTakesTheCompositorsNameThroughXwayland) {
  WaylandSession w(Client::kXwayland);
  ASSERT_TRUE(w.started()) << w.error().toStdString();
  w.WriteEmptyMessages();
  w.WriteFile("comment1.txt", "IIIIIIIIIIIIIIII");
  w.WriteSettings("[Data]\nStart=0\ncommentspeed=30\n");
  ASSERT_TRUE(w.Sway("create_output"));
  ASSERT_TRUE(w.Sway("output HEADLESS-2 mode 1280x1024 position 1024 0"));
  // With the compositor's socket in sight, the X client's GL driver loads Mesa's Wayland parts
  // and unloads them before the leak check could name what they keep (as for a native client).
  const std::map<QString, QString> env = {
      {"WAYLAND_DISPLAY", w.WaylandSocket()},
      {"ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS") + ":detect_leaks=0"}};
  ASSERT_TRUE(w.StartBoardWith({"--screen", "HEADLESS-2"}, env)) << w.BoardReport().toStdString();
  ASSERT_TRUE(w.WaitForWindow("^ledboard$", 30000)) << w.BoardReport().toStdString();
  w.SetScreenOutput("HEADLESS-2");
  w.SetPanelLayout(FitLayout(1280, 1024));
  bool found = false;
  w.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0 && OnlyDots(d); },
                 &found, 30000);
  EXPECT_TRUE(found) << w.BoardReport().toStdString();
  // A name that is not there lists the names there are.
  w.Terminate();
  ASSERT_EQ(w.WaitForExit(), 0) << w.BoardReport().toStdString();
  ASSERT_TRUE(w.StartBoardWith({"--screen", "DP-9"}, env));
  EXPECT_EQ(w.WaitForExit(), 2);
  // Xwayland 22.1 (Debian 12) names its outputs as the compositor does already; older ones say
  // XWAYLAND0…, and the list then gives both names, "HEADLESS-2 (XWAYLAND1)".
  EXPECT_TRUE(w.BoardReport().contains(QRegularExpression("screens are: HEADLESS-1.*, HEADLESS-2")))
      << w.BoardReport().toStdString();
}

}  // namespace
}  // namespace ledboard::testing
