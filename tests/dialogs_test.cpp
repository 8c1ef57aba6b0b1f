/*
 * Runs the mode and colour dialogs through their real modal loops and acts on them from inside, as
 * a user would. Each test presets a dialog, queues a function that checks and clicks the controls
 * and then accepts or rejects, and reads the stored values once the loop has returned. The later
 * tests send Tab and arrow keys to pin where the keyboard focus lands in a radio group.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "dialogs/color_choice_dialog.h"
#include "dialogs/mode_select_dialog.h"
#include "fakes/fake_dialog_services.h"

namespace ledboard::testing {
namespace {

// Runs `act` once the dialog's modal loop is running.
template <typename Dialog>
int RunWith(Dialog& dialog, const std::function<void()>& act) {
  // The zero timer is queued before the loop starts and fires on its first turn. `act` must end in
  // accept() or reject(), or RunModal doesn't return. With the dialog as context, the call is
  // dropped if the dialog is destroyed first.
  QTimer::singleShot(0, &dialog, act);
  return dialog.RunModal();
}

TEST(ModeSelectDialogTest, ShowsThePresetAndReadsTheChoiceOnOk) {
  ModeSelectDialog dialog({.mode = 1, .showAtStart = 1});
  int result = RunWith(dialog, [&] {
    EXPECT_EQ(dialog.windowTitle(), "モード選択");
    EXPECT_TRUE(dialog.scheduleButton()->isChecked());
    EXPECT_TRUE(dialog.showCheck()->isChecked());
    // Both controls are moved away from their presets of 1, so the zeros read below can only come
    // from the controls on OK.
    dialog.normalButton()->click();
    dialog.showCheck()->click();
    dialog.accept();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(dialog.Values().mode, 0);
  EXPECT_EQ(dialog.Values().showAtStart, 0);
}

TEST(ModeSelectDialogTest, CancelKeepsTheMembers) {
  ModeSelectDialog dialog({.mode = 0, .showAtStart = 1});
  int result = RunWith(dialog, [&] {
    // The button changes, but the values are taken over only on OK, so mode is still 0 after the
    // reject.
    dialog.scheduleButton()->click();
    dialog.reject();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(dialog.Values().mode, 0);
  EXPECT_EQ(dialog.Values().showAtStart, 1);
}

TEST(ModeSelectDialogTest, AModeOutsideZeroAndOneChecksNothingAndGivesMinusOne) {
  ModeSelectDialog dialog({.mode = 2, .showAtStart = 0});
  RunWith(dialog, [&] {
    EXPECT_FALSE(dialog.normalButton()->isChecked());
    EXPECT_FALSE(dialog.scheduleButton()->isChecked());
    // With neither radio button checked, OK has no choice to read and gives -1 rather than keeping
    // the preset 2.
    dialog.accept();
  });
  EXPECT_EQ(dialog.Values().mode, -1);
}

// `preset` goes into the dialog's selection before it opens, `accept` picks OK or Cancel, and
// `expected` is the selection afterwards.
struct ColorCase {
  int preset;
  bool accept;
  int expected;
};

class ColorChoiceTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorChoiceTest, PresetAndResult) {
  const ColorCase c = GetParam();
  ColorChoiceDialog dialog;
  dialog.selection = c.preset;
  int result = RunWith(dialog, [&] {
    EXPECT_EQ(dialog.windowTitle(), "カラー選択");
    // For preset 9 the comparison is false for every i from 0 to 7, so this also checks that an
    // out-of-range preset leaves all eight buttons unchecked.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(dialog.button(i)->isChecked(), i == c.preset);
    if (!c.accept) dialog.button(2)->click();  // a click that Cancel then discards
    c.accept ? dialog.accept() : dialog.reject();
  });
  EXPECT_EQ(result == QDialog::Accepted, c.accept);
  EXPECT_EQ(dialog.selection, c.expected);
}

// Accepting keeps a valid 5 and turns 9, which checks no button, into -1. Cancelling keeps 3
// although button 2 was clicked.
INSTANTIATE_TEST_SUITE_P(Presets, ColorChoiceTest,
                         ::testing::Values(ColorCase{5, true, 5}, ColorCase{9, true, -1},
                                           ColorCase{3, false, 3}),
                         [](const auto& info) {
                           // Test names must be unique and free of punctuation; the first case
                           // becomes Preset5Accepted.
                           const ColorCase& c = info.param;
                           return "Preset" + std::to_string(c.preset) +
                                  (c.accept ? "Accepted" : "Cancelled");
                         });

TEST(ColorChoiceTest, TheEightColoursByName) {
  ColorChoiceDialog dialog;
  const char* names[8] = {"黒色", "青色", "赤色", "紫色", "緑色", "水色", "黄色", "白色"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(dialog.button(i)->text(), names[i]);
}

}  // namespace
}  // namespace ledboard::testing

namespace ledboard::testing {
namespace {

// Finds the button by its caption, in half-width katakana, at any depth below the dialog. A
// changed caption gives null, which the callers check before they use it.
QPushButton* CancelButton(QWidget& dialog) {
  for (auto* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == "ｷｬﾝｾﾙ") return button;
  }
  return nullptr;
}

// Tab from the button before a radio group lands on the group's checked button: Tab and the
// space bar cannot pick another colour than the one shown.
TEST(RadioGroupFocusTest, TabEntersAGroupOnItsCheckedButton) {
  ModeSelectDialog mode({.mode = 1, .showAtStart = 1});
  RunWith(mode, [&] {
    mode.activateWindow();
    // Focus only shows up in QApplication::focusWidget() once the window is active, so the keys
    // have to wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mode));
    QPushButton* cancel = CancelButton(mode);
    ASSERT_NE(cancel, nullptr);
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), mode.scheduleButton());
    // A second Tab leaves the group instead of visiting its other button: the whole group is one
    // tab stop.
    QTest::keyClick(mode.scheduleButton(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), mode.showCheck());
    mode.reject();
  });
  ColorChoiceDialog color;
  color.selection = 3;  // 紫色
  RunWith(color, [&] {
    color.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&color));
    QPushButton* cancel = CancelButton(color);
    ASSERT_NE(cancel, nullptr);
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), color.button(3));
    // The arrow keys still move among the colours, and the stop moves with the choice.
    QTest::keyClick(color.button(3), Qt::Key_Down);
    EXPECT_TRUE(color.button(4)->isChecked());
    // Starts again from outside the group, to show that Tab now enters at button 4 and not at the
    // original preset 3.
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), color.button(4));
    color.reject();
  });
}

}  // namespace
}  // namespace ledboard::testing
