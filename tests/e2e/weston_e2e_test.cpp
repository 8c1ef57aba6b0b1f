#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>
#include <optional>

#include "e2e/panel_checks.h"
#include "e2e/weston_session.h"

namespace ledboard::testing {
namespace {

using View = WestonSession::View;

std::optional<View> Find(const std::vector<View>& views, const QString& title) {
  for (const View& view : views) {
    if (view.title == title) return view;
  }
  return std::nullopt;
}

// How far down weston stacks a window (0 the top one).
int Depth(const std::vector<View>& views, const QString& title) {
  for (size_t i = 0; i < views.size(); ++i) {
    if (views[i].title == title) return static_cast<int>(i);
  }
  return -1;
}

// weston's desktop shell keeps full-screen windows in a layer above every other window: the
// board leaves it while a dialog is open (not by maximizing, which weston 10 answers with a
// size of 0 × 0 and a protocol error for the board's next frame).
TEST(WestonE2eTest, TheModeQuestionShowsAboveTheBoardAndTheBoardComesBackFullScreen) {
  WestonSession w;
  ASSERT_TRUE(w.started()) << w.error().toStdString();
  w.WriteEmptyMessages();
  w.WriteFile("comment1.txt", "I");
  w.WriteSettings("[Data]\nStart=1\ncommentspeed=30\n");
  ASSERT_TRUE(w.StartBoardWith({}, {})) << w.BoardReport().toStdString();
  ASSERT_TRUE(w.WaitForWindow("^モード選択$", 30000))
      << "the mode question is not shown: " << w.BoardReport().toStdString();

  std::vector<View> views;
  QDeadlineTimer deadline(10000);
  while (!deadline.hasExpired()) {
    views = w.Views();
    const int question = Depth(views, "モード選択");
    const int board = Depth(views, "ledboard");
    if (question >= 0 && board >= 0 && question < board) break;
    QThread::msleep(50);
  }
  const std::optional<View> question = Find(views, "モード選択");
  const std::optional<View> board = Find(views, "ledboard");
  ASSERT_TRUE(question && board) << w.BoardReport().toStdString();
  EXPECT_LT(Depth(views, "モード選択"), Depth(views, "ledboard")) << "the question is hidden";
  EXPECT_NE(board->layer, WestonSession::kFullScreenLayer);
  // Over the panel, and across its middle.
  EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(question->rect));
  EXPECT_TRUE(board->rect.contains(question->rect));
  EXPECT_LE(question->rect.left(), 512);
  EXPECT_GE(question->rect.right(), 512);

  w.Key("Return");
  ASSERT_TRUE(w.WaitForNoWindow("^モード選択$")) << "Return did not answer the question";
  std::optional<View> back;
  deadline.setRemainingTime(10000);
  while (!deadline.hasExpired()) {
    back = Find(w.Views(), "ledboard");
    if (back && back->layer == WestonSession::kFullScreenLayer) break;
    QThread::msleep(50);
  }
  ASSERT_TRUE(back) << "the board is gone: " << w.BoardReport().toStdString();
  EXPECT_EQ(back->layer, WestonSession::kFullScreenLayer);
  EXPECT_EQ(back->rect, QRect(0, 0, 1024, 768));
  bool found = false;
  w.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0 && OnlyDots(d); },
                 &found, 30000);
  EXPECT_TRUE(found) << "no message after the question: " << w.BoardReport().toStdString();
  w.Terminate();
  EXPECT_EQ(w.WaitForExit(5000), 0) << w.BoardReport().toStdString();
}

}  // namespace
}  // namespace ledboard::testing
