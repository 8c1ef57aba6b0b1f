// `ledboard display off|on` on a running board: the board asks a wlroots compositor to switch
// its output off and pauses, then on again and goes on; an X server without DPMS is a clear
// refusal that changes nothing.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <functional>

#include "e2e/outside_checks.h"
#include "e2e/panel_checks.h"
#include "e2e/private_bus.h"
#include "e2e/wayland_session.h"
#include "e2e/x_session.h"

namespace ledboard::testing {
namespace {

Ran Ledboard(const PrivateBus& bus, const QStringList& args) {
  return RunLedboard(bus.address(), args);
}

QByteArray BoardLog(BoardSession& session) { return FileText(session.Path("board.log")); }

bool Eventually(const std::function<bool()>& holds) {
  QDeadlineTimer deadline(5000);
  while (!holds()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(50);
  }
  return true;
}

bool BoardAnswers(const PrivateBus& bus) {
  QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    if (Ledboard(bus, {"status"}).exit == 0) return true;
    QThread::msleep(100);
  }
  return false;
}

TEST(DisplayPowerE2eTest, UnderSwayTheOutputIsSwitchedOffAndTheBoardPausesThenBothComeBack) {
  PrivateBus bus;
  ASSERT_TRUE(bus.started());
  WaylandSession w(WaylandSession::Client::kWayland);
  ASSERT_TRUE(w.started()) << w.error().toStdString();
  w.WriteEmptyMessages();
  w.WriteFile("comment1.txt", QByteArray(40, 'I'));
  w.WriteSettings("[Data]\nStart=0\ncommentspeed=30\n");
  ASSERT_TRUE(
      w.StartBoardWith({}, {{"DBUS_SESSION_BUS_ADDRESS", bus.address()}, {"WAYLAND_DEBUG", "1"}}));
  ASSERT_TRUE(w.WaitForWindow("^ledboard$", 30000)) << w.BoardReport().toStdString();
  ASSERT_TRUE(BoardAnswers(bus)) << w.BoardReport().toStdString();
  bool found = false;
  w.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found, 20000);
  ASSERT_TRUE(found);

  // The board holds the compositor's idle off while it shows, not while the screen is off.
  auto inhibits = [&] { return w.Window("ledboard").value("inhibit_idle").toBool(); };
  EXPECT_TRUE(Eventually(inhibits)) << QJsonDocument(w.Window("ledboard")).toJson().toStdString();
  const Ran off = Ledboard(bus, {"display", "off"});
  EXPECT_EQ(off.exit, 0) << off.err.toStdString();
  EXPECT_TRUE(Eventually([&] { return !inhibits(); }));
  // Headless sway 1.7 takes the request but keeps its outputs as they are (even for its own
  // "output … dpms off"), so what is checked is the protocol the board speaks to it, as
  // WAYLAND_DEBUG shows it, and that the compositor did not refuse.
  EXPECT_TRUE(Eventually([&] { return BoardLog(w).contains(".set_mode(0)"); }))
      << BoardLog(w).right(2000).toStdString();
  EXPECT_TRUE(Ledboard(bus, {"status"}).out.contains("\"paused\":true"));

  const Ran on = Ledboard(bus, {"display", "on"});
  EXPECT_EQ(on.exit, 0) << on.err.toStdString();
  EXPECT_TRUE(Eventually(inhibits));
  EXPECT_TRUE(Eventually([&] { return BoardLog(w).contains(".set_mode(1)"); }));
  EXPECT_FALSE(QString::fromUtf8(BoardLog(w))
                   .contains(QRegularExpression("zwlr_output_power_v1@[0-9]+\\.failed\\(\\)")));
  EXPECT_TRUE(BoardLog(w).contains("get_output_power(new id zwlr_output_power_v1@"));
  EXPECT_TRUE(Ledboard(bus, {"status"}).out.contains("\"paused\":false"));
  // The panel moves again.
  const PanelDots before = w.Shot();
  w.WaitForPanel([&](const PanelDots& d) { return !(d == before); }, &found, 5000);
  EXPECT_TRUE(found) << "the panel stood still after the display came back";
  w.Terminate();
  EXPECT_EQ(w.WaitForExit(), 0) << w.BoardReport().toStdString();
}

// --allow-blanking: no inhibitor at all.
TEST(DisplayPowerE2eTest, AllowBlankingHoldsNoIdleInhibitor) {
  WaylandSession w(WaylandSession::Client::kWayland);
  ASSERT_TRUE(w.started()) << w.error().toStdString();
  w.WriteEmptyMessages();
  w.WriteFile("comment1.txt", "IIII");
  w.WriteSettings("[Data]\nStart=0\ncommentspeed=30\n");
  ASSERT_TRUE(w.StartBoardWith({"--allow-blanking"}, {}));
  ASSERT_TRUE(w.WaitForWindow("^ledboard$", 30000)) << w.BoardReport().toStdString();
  bool found = false;
  w.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found, 20000);
  EXPECT_TRUE(found);
  EXPECT_FALSE(w.Window("ledboard").value("inhibit_idle").toBool());
  EXPECT_TRUE(w.Window("ledboard").contains("inhibit_idle")) << "sway says nothing of it";
}

TEST(DisplayPowerE2eTest, AnXServerWithoutDpmsIsAClearRefusalAndTheBoardGoesOn) {
  PrivateBus bus;
  ASSERT_TRUE(bus.started());
  XSession x;
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  x.WriteEmptyMessages();
  x.WriteFile("comment1.txt", QByteArray(40, 'I'));
  x.WriteSettings("[Data]\nStart=0\ncommentspeed=30\n");
  ASSERT_TRUE(
      x.StartBoardWith({}, {{"DBUS_SESSION_BUS_ADDRESS", bus.address()}, {"WAYLAND_DISPLAY", ""}}));
  ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
  ASSERT_TRUE(BoardAnswers(bus)) << x.BoardReport().toStdString();
  const Ran off = Ledboard(bus, {"display", "off"});
  EXPECT_EQ(off.exit, 2);
  EXPECT_EQ(off.err, "ledboard: the X server cannot switch its screen off (it has no DPMS)\n");
  bool found = false;
  const PanelDots before = x.Shot();
  x.WaitForPanel([&](const PanelDots& d) { return !(d == before); }, &found, 5000);
  EXPECT_TRUE(found) << "the board stood still after a refused switch";
  const Ran bad = Ledboard(bus, {"display", "dim"});
  EXPECT_EQ(bad.exit, 2);
  EXPECT_TRUE(bad.err.contains("display takes on or off")) << bad.err.toStdString();
}

}  // namespace
}  // namespace ledboard::testing
