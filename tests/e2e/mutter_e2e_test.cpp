#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include "e2e/mutter_session.h"
#include "e2e/panel_checks.h"

namespace ledboard::testing {
namespace {

// The background of a Qt dialog in the board's style; the panel has none of it.
const QRgb kDialogBackground = qRgb(239, 239, 239);

// mutter places a dialog it is not told is modal as any other window, from the top-left
// corner; told, it centres it over the board.
TEST(MutterE2eTest, TheModeQuestionIsCentredOverTheBoardAndReturnAnswersIt) {
  MutterSession m;
  ASSERT_TRUE(m.started()) << m.error().toStdString();
  m.WriteEmptyMessages();
  m.WriteFile("comment1.txt", "I");
  m.WriteSettings("[Data]\nStart=1\ncommentspeed=30\n");
  ASSERT_TRUE(m.StartBoardWith({}, {})) << m.BoardReport().toStdString();

  // A dialog's size (a window not painted yet may show the colour all over), at one place for
  // a fifth of a second: mutter may show a window's first frame before it moves it to its place.
  const auto dialogSized = [](const QRect& r) { return r.width() >= 200 && r.width() < 600; };
  QRect question;
  QRect before;
  QDeadlineTimer deadline(30000);
  while (!deadline.hasExpired() && !(dialogSized(question) && question == before)) {
    before = question;
    QThread::msleep(200);
    question = m.AreaOf(kDialogBackground);
  }
  ASSERT_TRUE(dialogSized(question))
      << "the mode question is not shown: " << m.BoardReport().toStdString();
  EXPECT_NEAR(question.center().x(), 512, 8) << "at x " << question.x();
  EXPECT_GT(question.top(), 100) << "at y " << question.y();

  m.Key("Return");
  bool found = false;
  m.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0 && OnlyDots(d); },
                 &found, 30000);
  EXPECT_TRUE(found) << "no message after the question: " << m.BoardReport().toStdString();
  EXPECT_TRUE(m.AreaOf(kDialogBackground).isEmpty());
  m.Terminate();
  EXPECT_EQ(m.WaitForExit(5000), 0) << m.BoardReport().toStdString();
}

}  // namespace
}  // namespace ledboard::testing
