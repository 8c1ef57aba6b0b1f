/*
 * Drives the schedule dialog through its own edits, spins and buttons, and checks what it refuses,
 * what it stores and what it shows. Most tests go through a fixture whose fake services record
 * each message box and supply the answers and the time. Run puts a test's actions inside the modal
 * loop, and the test then looks at the result, the recorded boxes and the entries. Rows are
 * numbered from 1 in the widget accessors but from 0 in the entries, so row 10 is entry 9. One
 * test opens the dialog through the real services instead, to check that nothing typed carries
 * over between openings.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QtTest/QTest>

#include "dialogs/qt_dialog_services.h"
#include "dialogs/schedule_dialog.h"
#include "fakes/fake_dialog_services.h"
#include "fakes/fake_platform.h"
#include "posix_files.h"

namespace ledboard::testing {
namespace {

class ScheduleDialogTest : public ::testing::Test {
 protected:
  // Row 1 gets 23:59, the upper end of both spins, so that one step up wraps. The lists give later
  // tests known text to find unchanged.
  void SetUp() override {
    ScheduleEntries v;
    v[0].hour = 23;
    v[0].minute = 59;
    v[0].comment = "1,3";
    v[1].split = "２, 3";
    dialog.SetEntries(v);
    dialog.WriteControls();
  }
  // Runs the dialog with `act` inside its modal loop; returns its result.
  int Run(const std::function<void()>& act) {
    // Queued before the modal loop exists, the timer fires once RunModal is processing events.
    // Calling the actions directly would run them before the dialog is open.
    QTimer::singleShot(0, &dialog, [&] {
      act();
      // Ends the loop when the actions left the dialog open, for example after a refused OK, so
      // such a run returns Rejected. After an accepted OK the dialog is already hidden and its
      // result stands.
      if (dialog.isVisible()) dialog.reject();
    });
    return dialog.RunModal();
  }
  // Declared before the dialog, which is built with a reference to it: the services are
  // constructed first and destroyed last.
  FakeDialogServices services;
  ScheduleDialog dialog{services};
};

TEST_F(ScheduleDialogTest, SpinsWrapAtTheirEnds) {
  // Row 1 starts at 23:59, so the hour goes 23, 0, 23 and the minute 59, 0, then back to 59 with
  // the Down key.
  dialog.hourSpin(1)->Step(1);
  EXPECT_EQ(dialog.hourEdit(1)->text(), "0");
  dialog.hourSpin(1)->Step(-1);
  EXPECT_EQ(dialog.hourEdit(1)->text(), "23");
  dialog.minuteSpin(1)->Step(1);
  EXPECT_EQ(dialog.minuteEdit(1)->text(), "0");
  // The arrow keys in the edit step it too.
  QTest::keyClick(dialog.minuteEdit(1), Qt::Key_Down);
  EXPECT_EQ(dialog.minuteEdit(1)->text(), "59");
  // From the number as an input method types it.
  dialog.hourEdit(2)->setText("２０");
  dialog.hourSpin(2)->Step(1);
  EXPECT_EQ(dialog.hourEdit(2)->text(), "21");
}

TEST_F(ScheduleDialogTest, AnHourOfTwentyFourIsRefusedNamingItsRange) {
  int result = Run([&] {
    dialog.hourEdit(3)->setText("24");
    dialog.okButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    // A refused field gets the focus with its text selected, so typing replaces it at once.
    EXPECT_EQ(dialog.focusWidget(), dialog.hourEdit(3));
    EXPECT_EQ(dialog.hourEdit(3)->selectedText(), "24");
  });
  EXPECT_EQ(result, QDialog::Rejected);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "0 から 23 までの整数を入力してください。");
  EXPECT_EQ(services.messages[0].icon, MessageIcon::kWarning);
  EXPECT_EQ(services.messages[0].caption, "ledboard");
}

TEST_F(ScheduleDialogTest, AnHourBeyondThirtyTwoBitsIsAnIntegerOutOfRange) {
  // The first value is one past the largest 32-bit integer. All three must get the range message,
  // not the one for text that is no number.
  for (const char* text : {"2147483648", "99999999999", "-99999999999999999999999"}) {
    // The loop reuses one fixture, so the boxes of the previous case are dropped before counting.
    services.messages.clear();
    Run([&] {
      dialog.hourEdit(1)->setText(text);
      dialog.okButton()->click();
    });
    ASSERT_EQ(services.messages.size(), 1u) << text;
    EXPECT_EQ(services.messages[0].text, "0 から 23 までの整数を入力してください。") << text;
    EXPECT_EQ(services.messages[0].icon, MessageIcon::kWarning);
  }
}

TEST_F(ScheduleDialogTest, TheCaptionIsTheApplicationsName) {
  QCoreApplication::setApplicationName("hall-board");
  Run([&] {
    dialog.hourEdit(3)->setText("24");
    dialog.okButton()->click();
  });
  // The name belongs to the whole process. It is restored before the assertions, because a failing
  // ASSERT returns early and would leave the changed name to later tests.
  QCoreApplication::setApplicationName("ledboard");
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].caption, "hall-board");
}

TEST_F(ScheduleDialogTest, AnEmptyMinuteIsNotANumber) {
  Run([&] {
    dialog.minuteEdit(2)->setText("");
    dialog.okButton()->click();
  });
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "整数を入力してください。");
}

// What a Japanese input method types is taken: full-width digits in a number field, blanks,
// full-width digits and commas and 、 in a list; the lists are kept as typed.
TEST_F(ScheduleDialogTest, OkTakesEveryRowAndListTextAsTyped) {
  int result = Run([&] {
    dialog.hourEdit(10)->setText(" 7 ");
    dialog.minuteEdit(10)->setText("３０");
    dialog.splitEdit(10)->setText("1、 １０");
    dialog.okButton()->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_TRUE(services.messages.empty());
  ScheduleEntries v = dialog.Entries();
  EXPECT_EQ(v[9].hour, 7);
  EXPECT_EQ(v[9].minute, 30);
  // Rows the test did not touch keep the values from SetUp when OK reads the controls back.
  EXPECT_EQ(v[0].hour, 23);
  EXPECT_EQ(v[9].split, "1、 １０");
  EXPECT_EQ(v[1].split, "２, 3");
  EXPECT_EQ(v[0].comment, "1,3");
}

// A part of a list that is no message number is named in a box; the dialog stays open with
// that list selected, so that nothing the user meant is silently dropped.
TEST_F(ScheduleDialogTest, AListPartThatIsNoMessageNumberIsNamed) {
  int result = Run([&] {
    dialog.commentEdit(4)->setText("1, 12, 3");
    dialog.okButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.commentEdit(4));
    EXPECT_EQ(dialog.commentEdit(4)->selectedText(), "1, 12, 3");
  });
  EXPECT_EQ(result, QDialog::Rejected);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text,
            "「12」はメッセージの番号ではありません。1 から 10 までの番号を「,」で区切って"
            "入力してください。");
  EXPECT_EQ(services.messages[0].icon, MessageIcon::kWarning);
}

// The box names the part as it was typed, and a number past the tenth is refused as well.
TEST_F(ScheduleDialogTest, TheBoxNamesThePartAsTypedAndAnEleventhNumberIsRefused) {
  // In the first case 11 is outside 1 to 10. In the second each number is valid, and the closing 3
  // is refused only for being the eleventh, so repeats count towards the ten.
  const std::pair<const char*, const char*> cases[] = {
      {"１，１１",
       "「１１」はメッセージの番号ではありません。1 から 10 までの番号を「,」で区切って"
       "入力してください。"},
      {"1,2,3,4,5,6,7,8,9,10,3",
       "「3」は11個目の番号です。1 から 10 までの番号を「,」で区切って"
       "10個まで入力してください。"},
  };
  for (const auto& [typed, said] : cases) {
    services.messages.clear();
    // The copy is needed because a structured binding cannot be captured by a lambda in C++17.
    Run([&, typed = typed] {
      dialog.splitEdit(2)->setText(QString::fromUtf8(typed));
      dialog.okButton()->click();
      EXPECT_TRUE(dialog.isVisible());
    });
    ASSERT_EQ(services.messages.size(), 1u) << typed;
    EXPECT_EQ(services.messages[0].text, QString::fromUtf8(said));
  }
}

TEST_F(ScheduleDialogTest, AllClearAsksFirst) {
  // The first click is answered No and must leave 23 in place; the second is answered Yes and
  // clears both the controls and the entries.
  services.answers = {MessageAnswer::kNo, MessageAnswer::kYes};
  dialog.allClearButton()->click();
  EXPECT_EQ(dialog.hourEdit(1)->text(), "23");
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "クリアしますか？");
  EXPECT_EQ(services.messages[0].caption, "確認");
  EXPECT_EQ(services.messages[0].icon, MessageIcon::kQuestion);
  dialog.allClearButton()->click();
  EXPECT_EQ(dialog.hourEdit(1)->text(), "0");
  EXPECT_EQ(dialog.commentEdit(1)->text(), "");
  EXPECT_EQ(dialog.Entries()[0].comment, "");
}

TEST_F(ScheduleDialogTest, CancelAfterAllClearKeepsTheClearedMembersForTheCallerToDrop) {
  services.answers = {MessageAnswer::kYes};
  int result = Run([&] { dialog.allClearButton()->click(); });
  EXPECT_EQ(result, QDialog::Rejected);
  // Rejecting does not bring the old entries back, so a caller must look at the result before
  // using them.
  EXPECT_EQ(dialog.Entries()[0].hour, 0);
}

TEST(ScheduleDialogOpeningTest, EveryOpeningShowsTheValuesHandedIn) {
  PosixFiles files;
  FakeClock clock;
  QtDialogServices services(files, clock);
  ScheduleEntries values;
  values[0].hour = 23;
  // The first opening leaves 5 in the hour field and is cancelled. The second must show 23 again,
  // which fails if the earlier text survives.
  for (const char* typed : {"5", ""}) {
    QTimer::singleShot(0, [typed] {
      // The services create the dialog themselves, so the test reaches it as the active modal
      // widget while EditSchedule is still running.
      auto* dialog = static_cast<ScheduleDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->hourEdit(1)->text(), "23");
      dialog->hourEdit(1)->setText(typed);
      dialog->reject();
    });
    EXPECT_FALSE(services.EditSchedule(nullptr, values));
  }
  EXPECT_EQ(values[0].hour, 23);
}

TEST_F(ScheduleDialogTest, TheCaptionShowsTheTimeAfterTheFirstSecond) {
  // Until the time is first shown, blanks stand in its place in the caption.
  EXPECT_EQ(dialog.windowTitle(), "時刻          ");
  services.now.hour = 9;
  services.now.minute = 5;
  services.now.second = 3;
  dialog.ShowTimeInCaption();
  // One-digit values are padded with a blank, so 9:05:03 takes the same number of characters as
  // 14:30:59.
  EXPECT_EQ(dialog.windowTitle(), "時刻　 9時 5分 3秒");
  services.now = LocalTime{2026, 0, 1, 14, 30, 59};
  dialog.ShowTimeInCaption();
  EXPECT_EQ(dialog.windowTitle(), "時刻　14時30分59秒");
}

// The next widget that Tab moves to.
QWidget* NextTabStop(QWidget* w) {
  do {
    // The focus chain also holds widgets that Tab skips. It is a ring, so the loop ends as long as
    // one widget in it accepts Tab.
    w = w->nextInFocusChain();
  } while ((w->focusPolicy() & Qt::TabFocus) == 0);
  return w;
}

TEST_F(ScheduleDialogTest, TabOrderRunsThroughHoursAndMinutesThenTheLists) {
  // One other stop lies between OK and the first hour.
  EXPECT_EQ(NextTabStop(NextTabStop(dialog.okButton())), dialog.hourEdit(1));
  EXPECT_EQ(NextTabStop(dialog.hourEdit(1)), dialog.minuteEdit(1));
  EXPECT_EQ(NextTabStop(dialog.minuteEdit(1)), dialog.hourEdit(2));
  // Hours and minutes alternate down all ten rows before the first list, and the two lists of each
  // row then alternate in the same way.
  EXPECT_EQ(NextTabStop(dialog.minuteEdit(10)), dialog.commentEdit(1));
  EXPECT_EQ(NextTabStop(dialog.commentEdit(1)), dialog.splitEdit(1));
  EXPECT_EQ(NextTabStop(dialog.splitEdit(10)), dialog.allClearButton());
}

}  // namespace
}  // namespace ledboard::testing
