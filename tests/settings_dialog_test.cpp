#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QTimer>

#include "cp932.h"
#include "dialogs/font_mapping.h"
#include "dialogs/settings_dialog.h"
#include "fakes/fake_dialog_services.h"

namespace ledboard::testing {
namespace {

class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.values.commentSpeed = 50;
    dialog.values.splitSpeed = 60;
    dialog.values.colorStdOn = 1;
    dialog.values.colorSplitBack = 0;
    dialog.values.logFont32 = DefaultLogFont(-32);
  }
  int Run(const std::function<void()>& act) {
    QTimer::singleShot(0, &dialog, [&] {
      act();
      if (dialog.isVisible()) dialog.reject();
    });
    return dialog.DoModal();
  }
  std::vector<QString> Texts() {
    std::vector<QString> texts;
    for (const DialogMessage& m : services.messages) texts.push_back(m.text);
    return texts;
  }
  FakeDialogServices services;
  SettingsDialog dialog{services};
};

struct SpeedCase {
  const char* name;
  const char* text;
  bool accepted;
  const char* message;
};

class SpeedTest : public SettingsDialogTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTest, SpeedsFollowTheNumberRule) {
  const SpeedCase& c = GetParam();
  int result = Run([&] {
    dialog.commentSpeedEdit()->setText(c.text);
    dialog.okButton()->click();
    if (!c.accepted) {
      EXPECT_EQ(dialog.focusWidget(), dialog.commentSpeedEdit());
    }
  });
  EXPECT_EQ(result == QDialog::Accepted, c.accepted);
  if (c.accepted) {
    EXPECT_TRUE(services.messages.empty());
  } else {
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpeedTest,
    ::testing::Values(
        SpeedCase{"BelowTheRange", "9", false, "10 から 1000 までの整数を入力してください。"},
        SpeedCase{"AboveTheRange", "1001", false, "10 から 1000 までの整数を入力してください。"},
        SpeedCase{"BeyondSixteenBits", "70000", false, "整数を入力してください。"},
        SpeedCase{"NotANumber", "12a", false, "整数を入力してください。"},
        SpeedCase{"BlanksAround", " 250 ", true, ""}, SpeedCase{"TabAndSign", "\t+10", true, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(SettingsDialogTest, AcceptedSpeedsAreTakenAsSixteenBitNumbers) {
  Run([&] {
    dialog.splitSpeedEdit()->setText(" 250 ");
    dialog.okButton()->click();
  });
  EXPECT_EQ(dialog.values.splitSpeed, 250);
  EXPECT_EQ(dialog.values.commentSpeed, 50);
}

TEST_F(SettingsDialogTest, FileNumbersStartAtOneAndElevenIsRefused) {
  Run([&] {
    EXPECT_EQ(dialog.commentFileEdit()->text(), "1");
    EXPECT_EQ(dialog.headlineFileEdit()->text(), "1");
    EXPECT_EQ(dialog.commentSplitFileEdit()->text(), "1");
    dialog.headlineFileEdit()->setText("11");
    dialog.okButton()->click();
    EXPECT_TRUE(dialog.isVisible());
  });
  EXPECT_EQ(Texts(), (std::vector<QString>{"1 から 10 までの整数を入力してください。"}));
}

TEST_F(SettingsDialogTest, EditOpensItsFileWhateverTheExchangeFinds) {
  Run([&] {
    dialog.commentFileEdit()->setText("3");
    dialog.splitSpeedEdit()->setText("x");
    dialog.buttonById(SettingsControl::kEditComment)->click();
    dialog.commentFileEdit()->setText("11");
    dialog.buttonById(SettingsControl::kEditComment)->click();
    dialog.commentFileEdit()->setText("3");
    dialog.commentSplitFileEdit()->setText("4");
    dialog.buttonById(SettingsControl::kEditCommentSplit)->click();
  });
  EXPECT_EQ(services.opened,
            (std::vector<std::string>{"comment3.txt", "comment11.txt", "comment_split4.txt"}));
  std::vector<QString> texts = Texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "整数を入力してください。");
  EXPECT_EQ(texts[1], "1 から 10 までの整数を入力してください。");
}

TEST_F(SettingsDialogTest, TheModeHidesOneControl) {
  Run([&] {
    EXPECT_FALSE(dialog.scheduleButton()->isVisible());
    EXPECT_TRUE(dialog.announceCheck()->isVisible());
  });
  SettingsDialog scheduleDialog(services);
  scheduleDialog.values.scheduleMode = 1;
  scheduleDialog.values.commentSpeed = 50;
  scheduleDialog.values.splitSpeed = 50;
  scheduleDialog.values.announceTime = 1;
  QTimer::singleShot(0, &scheduleDialog, [&] {
    EXPECT_TRUE(scheduleDialog.scheduleButton()->isVisible());
    EXPECT_FALSE(scheduleDialog.announceCheck()->isVisible());
    scheduleDialog.okButton()->click();
  });
  scheduleDialog.DoModal();
  EXPECT_EQ(scheduleDialog.values.announceTime, 1);  // hidden, still read back
}

TEST_F(SettingsDialogTest, ColourButtonsOpenTheColourChoiceOnTheirMember) {
  services.color = [](int& selection) {
    selection = 5;
    return true;
  };
  dialog.buttonById(SettingsControl::kStandardLitColor)->click();
  EXPECT_EQ(services.colorPresets, (std::vector<int>{1}));
  EXPECT_EQ(dialog.values.colorStdOn, 5);
  services.color = [](int& selection) {
    selection = 3;
    return false;  // cancelled
  };
  dialog.buttonById(SettingsControl::kSplitBackColor)->click();
  EXPECT_EQ(dialog.values.colorSplitBack, 0);
}

TEST_F(SettingsDialogTest, ACheckBoxClickRunsTheExchange) {
  Run([&] {
    dialog.commentSpeedEdit()->setText("5000");
    dialog.clockCheck()->click();
  });
  EXPECT_EQ(Texts(), (std::vector<QString>{"10 から 1000 までの整数を入力してください。"}));
  EXPECT_EQ(dialog.values.clockMode, 1);
}

TEST_F(SettingsDialogTest, TheScheduleButtonEditsCopiesTakenBackOnlyOnOk) {
  dialog.values.scheduleMode = 1;
  dialog.values.scheduleHour[2] = 8;
  services.schedule = [](ScheduleValues& v) {
    EXPECT_EQ(v.scheduleHour[2], 8);
    v.scheduleHour[2] = 9;
    return false;
  };
  dialog.scheduleButton()->click();
  EXPECT_EQ(dialog.values.scheduleHour[2], 8);
  services.schedule = [](ScheduleValues& v) {
    v.scheduleMin[2] = 30;
    v.scheduleComment[2] = "1,2";
    return true;
  };
  dialog.scheduleButton()->click();
  EXPECT_EQ(dialog.values.scheduleMin[2], 30);
  EXPECT_EQ(dialog.values.scheduleComment[2], "1,2");
}

TEST(FontMappingTest, TheDefaultFontsComeBackUnchanged) {
  for (int height : {-16, -32}) {
    const LogFont original = DefaultLogFont(height);
    EXPECT_EQ(LogFontFromQFont(QFontFromLogFont(original)), original) << height;
  }
}

TEST(FontMappingTest, ABoldItalicPickFillsEveryField) {
  QFont font("IPAGothic");
  font.setPixelSize(20);
  font.setBold(true);
  font.setItalic(true);
  font.setUnderline(true);
  font.setStrikeOut(true);
  LogFont lf = LogFontFromQFont(font);
  EXPECT_EQ(lf.lfHeight, -20);
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 1);
  EXPECT_EQ(lf.lfCharSet, 128);
  EXPECT_EQ(lf.lfOutPrecision, 3);
  EXPECT_EQ(lf.lfQuality, 1);
  EXPECT_EQ(lf.lfPitchAndFamily & 3, 1);
  EXPECT_STREQ(lf.lfFaceName, "IPAGothic");
}

TEST(FontMappingTest, ALatinFontHasNoJapaneseCharset) {
  QFont font("DejaVu Sans");
  font.setPixelSize(12);
  LogFont lf = LogFontFromQFont(font);
  EXPECT_EQ(lf.lfCharSet, 0);
  EXPECT_EQ(lf.lfPitchAndFamily & 3, 2);
}

}  // namespace
}  // namespace ledboard::testing
