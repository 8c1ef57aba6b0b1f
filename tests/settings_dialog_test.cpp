/*
 * Drives the settings dialog, the font choice dialog and the font conversions with real Qt
 * widgets, while a fake services object records messages, opened files and colour presets and
 * answers the sub-dialogs. Dialog tests load values, act on the widgets either inside the modal
 * loop or directly, then read the values back to see what was taken. Font tests convert between
 * the stored description and QFont in both directions, and rely on IPAGothic and the DejaVu
 * families being found through fontconfig.
 */
#include <gtest/gtest.h>

#include <QStringListModel>

#include <limits>

#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "cp932.h"
#include "dialogs/font_choice_dialog.h"
#include "dialogs/font_mapping.h"
#include "dialogs/settings_dialog.h"
#include "fakes/fake_dialog_services.h"
#include "font_match.h"

namespace ledboard::testing {
namespace {

class SettingsDialogTest : public ::testing::Test {
 protected:
  // Both speeds lie within 10 to 1000, so OK succeeds unless a test spoils a field. The colours 1
  // and 0 differ from what the colour test picks, which makes a taken or a dropped choice visible.
  void SetUp() override {
    Preset(dialog, [](SettingsValues& v) {
      v.settings.commentSpeed = 50;
      v.settings.splitSpeed = 60;
      v.settings.colorStdOn = 1;
      v.settings.colorSplitBack = 0;
      v.standardFont = DefaultFontDescription(-32);
    });
  }
  // Reads the whole set of values, changes it and writes it back, so fields the caller doesn't
  // name keep what the dialog already held.
  static void Preset(SettingsDialog& d, const std::function<void(SettingsValues&)>& change) {
    SettingsValues v = d.Values();
    change(v);
    d.SetValues(v);
  }
  int Run(const std::function<void()>& act) {
    // The timer is queued before RunModal blocks and fires once its event loop turns, so `act`
    // sees a shown dialog with its focus set. Capturing by reference works because RunModal
    // returns only after the callback has run.
    QTimer::singleShot(0, &dialog, [&] {
      act();
      // A refused OK, or an `act` that never closes the dialog, would keep the modal loop going
      // for good; rejecting here ends it and makes the result differ from Accepted.
      if (dialog.isVisible()) dialog.reject();
    });
    return dialog.RunModal();
  }
  std::vector<QString> Texts() {
    std::vector<QString> texts;
    for (const DialogMessage& m : services.messages) texts.push_back(m.text);
    return texts;
  }
  // Declared before the dialog, which is built on a reference to it: members are built in this
  // order and destroyed in reverse, so the services outlive the dialog.
  FakeDialogServices services;
  SettingsDialog dialog{services};
};

// The old number must be selected when the dialog opens. Otherwise the typed 30 would join the
// 100, as in "10030", and not replace it.
TEST_F(SettingsDialogTest, TypingIntoTheFirstEditReplacesItsNumber) {
  Preset(dialog, [](SettingsValues& v) { v.settings.commentSpeed = 100; });
  Run([&] {
    EXPECT_EQ(dialog.focusWidget(), dialog.commentSpeedEdit());
    QTest::keyClicks(dialog.commentSpeedEdit(), "30");
    dialog.okButton()->click();
  });
  EXPECT_EQ(dialog.Values().settings.commentSpeed, 30);
}

TEST_F(SettingsDialogTest, EnterPressesTheFocusedButtonAndOkEverywhereElse) {
  int fonts = 0;
  services.font = [&](FontDescription&) {
    // Counts the openings and answers as cancelled, so the font stays unchanged and only the key
    // handling is tested.
    ++fonts;
    return false;
  };
  int result = Run([&] {
    QPushButton* lit = dialog.buttonById(SettingsButton::kStandardLitColor);
    lit->setFocus();
    QTest::keyClick(lit, Qt::Key_Return);
    // Still visible means Enter pressed the focused colour button and did not also reach OK, which
    // would have closed the dialog.
    EXPECT_TRUE(dialog.isVisible());
    QPushButton* font = dialog.buttonById(SettingsButton::kStandardFont);
    font->setFocus();
    QTest::keyClick(font, Qt::Key_Enter);
    EXPECT_TRUE(dialog.isVisible());
    dialog.splitSpeedEdit()->setFocus();
    QTest::keyClick(dialog.splitSpeedEdit(), Qt::Key_Return);
  });
  EXPECT_EQ(services.colorPresets.size(), 1u);
  EXPECT_EQ(fonts, 1);
  EXPECT_EQ(result, QDialog::Accepted);
}

// One text for the comment speed edit and its outcome. The message is compared only when the text
// is refused, so accepted cases leave it empty.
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
      // Checked inside the loop, while the dialog is still open: a refusal puts the focus back on
      // the field at fault.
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

// 9 and 1001 sit just outside the range. 70000 doesn't fit sixteen bits and must get the "not an
// integer" message; wrapped to 4464 it would get the range message instead. Blanks, a tab and a
// plus sign before the digits are allowed, but a letter after them is not.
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
  EXPECT_EQ(dialog.Values().settings.splitSpeed, 250);
  // The untouched speed keeps its preset 50, so the two edits aren't mixed up.
  EXPECT_EQ(dialog.Values().settings.commentSpeed, 50);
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

// 編集 opens its file whatever else the exchange finds, but only a message file the board
// reads: 11 creates and opens nothing.
TEST_F(SettingsDialogTest, EditOpensItsFileWhateverTheExchangeFindsForMessagesOneToTen) {
  Run([&] {
    dialog.commentFileEdit()->setText("3");
    // This bad speed makes the exchange report an error, yet the click below still opens
    // comment3.txt.
    dialog.splitSpeedEdit()->setText("x");
    dialog.buttonById(SettingsButton::kEditComment)->click();
    dialog.commentFileEdit()->setText("11");
    dialog.buttonById(SettingsButton::kEditComment)->click();
    dialog.commentFileEdit()->setText("3");
    dialog.commentSplitFileEdit()->setText("4");
    dialog.buttonById(SettingsButton::kEditCommentSplit)->click();
  });
  EXPECT_EQ(services.opened, (std::vector<std::string>{"comment3.txt", "comment_split4.txt"}));
  std::vector<QString> texts = Texts();
  // Only the first two messages are pinned, one for the bad speed and one for file number 11;
  // later clicks may add more.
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
  Preset(scheduleDialog, [](SettingsValues& v) {
    v.settings.scheduleMode = 1;
    // This dialog doesn't go through SetUp, so it gets its own speeds in range. OK has to succeed
    // here, because no fallback rejects this dialog and its modal loop would not end.
    v.settings.commentSpeed = 50;
    v.settings.splitSpeed = 50;
    v.settings.announceTime = 1;
  });
  QTimer::singleShot(0, &scheduleDialog, [&] {
    EXPECT_TRUE(scheduleDialog.scheduleButton()->isVisible());
    EXPECT_FALSE(scheduleDialog.announceCheck()->isVisible());
    scheduleDialog.okButton()->click();
  });
  scheduleDialog.RunModal();
  EXPECT_EQ(scheduleDialog.Values().settings.announceTime, 1);  // hidden, still read back
}

TEST_F(SettingsDialogTest, ColourButtonsOpenTheColourChoiceOnTheirMember) {
  services.color = [](int& selection) {
    selection = 5;
    return true;
  };
  dialog.buttonById(SettingsButton::kStandardLitColor)->click();
  // The recorded preset is the selection handed to the colour choice: 1, the stored colour of this
  // button's own member.
  EXPECT_EQ(services.colorPresets, (std::vector<int>{1}));
  EXPECT_EQ(dialog.Values().settings.colorStdOn, 5);
  services.color = [](int& selection) {
    // The selection is changed although the choice is cancelled, so the 0 expected below proves
    // that the returned false is honoured.
    selection = 3;
    return false;  // cancelled
  };
  dialog.buttonById(SettingsButton::kSplitBackColor)->click();
  EXPECT_EQ(dialog.Values().settings.colorSplitBack, 0);
}

TEST_F(SettingsDialogTest, ACheckBoxClickRunsTheExchange) {
  Run([&] {
    dialog.commentSpeedEdit()->setText("5000");
    dialog.clockCheck()->click();
  });
  EXPECT_EQ(Texts(), (std::vector<QString>{"10 から 1000 までの整数を入力してください。"}));
  // The speed 5000 is refused with a message, but the tick is still taken: one bad field doesn't
  // lose the click.
  EXPECT_EQ(dialog.Values().settings.clockMode, 1);
}

TEST_F(SettingsDialogTest, TheScheduleButtonEditsCopiesTakenBackOnlyOnOk) {
  Preset(dialog, [](SettingsValues& v) {
    v.settings.scheduleMode = 1;
    v.settings.schedule[1].hour = 8;
  });
  services.schedule = [](ScheduleEntries& v) {
    EXPECT_EQ(v[1].hour, 8);
    // Written to the entries and then cancelled: the stored hour must stay 8, which shows that the
    // editor worked on a copy.
    v[1].hour = 9;
    return false;
  };
  dialog.scheduleButton()->click();
  EXPECT_EQ(dialog.Values().settings.schedule[1].hour, 8);
  services.schedule = [](ScheduleEntries& v) {
    v[1].minute = 30;
    v[1].comment = "1,2";
    return true;
  };
  dialog.scheduleButton()->click();
  EXPECT_EQ(dialog.Values().settings.schedule[1].minute, 30);
  EXPECT_EQ(dialog.Values().settings.schedule[1].comment, "1,2");
}

TEST(FontMappingTest, TheDefaultFontsComeBackAsTheFaceTheBoardDraws) {
  for (int height : {-16, -32}) {
    FontDescription original = DefaultFontDescription(height);
    const FontDescription back = DescriptionOfQFont(QFontOfDescription(original));
    EXPECT_STREQ(back.lfFaceName, "IPAGothic");  // what fontconfig draws "ＭＳ ゴシック" with
    // The face name is the one field meant to change on the round trip. Swapping it in the
    // expected value lets the whole description be compared.
    std::strcpy(original.lfFaceName, "IPAGothic");
    EXPECT_EQ(back, original) << height;
  }
}

// A stored height whose negation overflows is a size out of range like any other.
TEST(FontMappingTest, TheMostNegativeHeightIsTheLargestSize) {
  // Negating -2147483648 gives 2147483648, one more than an int32_t holds. Comparing with the
  // largest positive height checks that both end at the same limit, without fixing what that limit
  // is.
  FontDescription most = DefaultFontDescription(std::numeric_limits<int32_t>::min());
  FontDescription large = DefaultFontDescription(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(QFontOfDescription(most).pixelSize(), QFontOfDescription(large).pixelSize());
}

TEST(FontMappingTest, AFoundryTagIsNotPartOfTheFamily) {
  QFont tagged("DejaVu Sans [PfEd]");
  tagged.setPixelSize(16);
  const FontDescription lf = DescriptionOfQFont(tagged);
  EXPECT_STREQ(lf.lfFaceName, "DejaVu Sans");
  // The glyph source then finds that very family.
  FaceQuery query;
  query.family = lf.lfFaceName;
  // A failed match falls back to an empty MatchedFace, so the comparison fails cleanly and no
  // empty optional is read.
  EXPECT_EQ(MatchFace(query).value_or(MatchedFace{}).family, "DejaVu Sans");
  EXPECT_EQ(FontChoiceDialog::PlainFamily("Nimbus Roman [urw]"), "Nimbus Roman");
  EXPECT_EQ(FontChoiceDialog::PlainFamily("IPAGothic"), "IPAGothic");
}

// Runs a font choice and answers it with `act` inside its modal loop.
bool ChooseWith(FakeDialogServices& services, FontDescription& font,
                const std::function<void(FontChoiceDialog&)>& act) {
  // Queued before the call below blocks, so it runs inside the font dialog's own modal loop. The
  // dialog is created within ChooseFontFor, and the active modal widget is the way to reach it.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<FontChoiceDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
  return ChooseFontFor(services, nullptr, font);
}

TEST(FontChoiceTest, OkWithoutAChangeKeepsTheStoredDescription) {
  FakeDialogServices services;
  for (int height : {-16, -32}) {
    FontDescription font = DefaultFontDescription(height);
    // Converting the shown font back would store "IPAGothic" in place of the original name, so an
    // OK without a change must leave the description alone.
    EXPECT_TRUE(ChooseWith(services, font, [](FontChoiceDialog& d) { d.accept(); }));
    EXPECT_EQ(font, DefaultFontDescription(height));  // "ＭＳ ゴシック" and every field
  }
}

TEST(FontChoiceTest, AFamilyOpensOnItsRegularStyle) {
  FakeDialogServices services;
  QFont dejavu("DejaVu Sans");
  dejavu.setPixelSize(16);
  FontChoiceDialog dialog(dejavu, services);
  EXPECT_EQ(dialog.currentFont().style(), QFont::StyleNormal);
  EXPECT_EQ(dialog.currentFont().weight(), QFont::Normal);
  // Its plain face, not "Condensed", which weighs the same and comes first.
  EXPECT_EQ(dialog.currentFont().styleName(), "Book");
  // Picking another family in the list preselects its regular style too.
  QListView* families = dialog.findChildren<QListView*>().at(0);
  // Asks for one exact hit from the first row down, so a longer name that merely begins with
  // "DejaVu Serif" isn't taken.
  const QModelIndexList serif = families->model()->match(
      families->model()->index(0, 0), Qt::DisplayRole, "DejaVu Serif", 1, Qt::MatchExactly);
  ASSERT_FALSE(serif.isEmpty());
  families->setCurrentIndex(serif.front());
  EXPECT_EQ(dialog.currentFont().family(), "DejaVu Serif");
  EXPECT_EQ(dialog.currentFont().style(), QFont::StyleNormal);
  EXPECT_EQ(DescriptionOfQFont(dialog.currentFont()).lfItalic, 0);
}

TEST(FontChoiceTest, ABoldItalicDescriptionOpensOnThatStyle) {
  FakeDialogServices services;
  QFont font("DejaVu Sans");
  font.setBold(true);
  font.setItalic(true);
  FontChoiceDialog dialog(font, services);
  // Tests for "not normal" because a slanted face may be reported as italic or as oblique.
  EXPECT_NE(dialog.currentFont().style(), QFont::StyleNormal);
  EXPECT_EQ(dialog.currentFont().weight(), QFont::Bold);
}

TEST(FontChoiceTest, TheSampleShowsJapaneseAndLatin) {
  FakeDialogServices services;
  FontChoiceDialog dialog(QFont("IPAGothic"), services);
  // Found by the object name Qt gives the sample edit inside its font dialog.
  auto* sample = dialog.findChild<QLineEdit*>("qt_fontDialog_sampleEdit");
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->text(), "あア亜 AaBb");
}

// Qt lists a family that two makers ship once for each, with their tags; the dialog lists it
// once, as the settings store it.
TEST(FontChoiceTest, TheFamilyListHasEachFamilyOnceWithoutFoundryTags) {
  EXPECT_EQ(FontChoiceDialog::FamiliesOnce(
                {"C059 [urw]", "C059 [UKWN]", "DejaVu Sans", "IPAGothic", "Nimbus Roman [urw]"}),
            (QStringList{"C059", "DejaVu Sans", "IPAGothic", "Nimbus Roman"}));
  FakeDialogServices services;
  FontChoiceDialog dialog(QFont("IPAGothic"), services);
  auto* families =
      qobject_cast<QStringListModel*>(dialog.findChildren<QListView*>().at(0)->model());
  ASSERT_NE(families, nullptr);
  const QStringList listed = families->stringList();
  // Filtering the list again must change nothing, which shows there are no repeats or tags left
  // whatever fonts are installed.
  EXPECT_EQ(listed, FontChoiceDialog::FamiliesOnce(listed));
  EXPECT_TRUE(listed.contains("IPAGothic"));
  EXPECT_EQ(dialog.currentFont().family(), "IPAGothic");
}

// A family's plain face keeps the normal weight, though fontconfig may weigh a "Roman" 500.
TEST(FontMappingTest, ARegularStyleIsNormalWeight) {
  // Both fonts carry weight 500 and only the style name differs: "Roman" comes back as 400,
  // "Medium" stays 500.
  QFont roman("DejaVu Serif");
  roman.setStyleName("Roman");
  roman.setWeight(QFont::Medium);
  EXPECT_EQ(DescriptionOfQFont(roman).lfWeight, 400);
  QFont medium("DejaVu Serif");
  medium.setStyleName("Medium");
  medium.setWeight(QFont::Medium);
  EXPECT_EQ(DescriptionOfQFont(medium).lfWeight, 500);
}

TEST(FontChoiceTest, AFamilyWithoutACodePage932NameCannotBeKept) {
  EXPECT_TRUE(FontChoiceDialog::KeepableFamily("IPAGothic"));
  EXPECT_TRUE(FontChoiceDialog::KeepableFamily("ＭＳ ゴシック"));
  EXPECT_FALSE(FontChoiceDialog::KeepableFamily("나눔고딕"));
  // One character outside code page 932, here the snowman, is enough to refuse a family, even when
  // the rest of its name converts.
  EXPECT_FALSE(FontChoiceDialog::KeepableFamily("Noto Sans Ωmega ☃"));
}

TEST(FontMappingTest, ABoldItalicPickFillsEveryField) {
  QFont font("IPAGothic");
  font.setPixelSize(20);
  font.setBold(true);
  font.setItalic(true);
  font.setUnderline(true);
  font.setStrikeOut(true);
  FontDescription lf = DescriptionOfQFont(font);
  // A negative height gives the character height in pixels, so pixel size 20 becomes -20.
  EXPECT_EQ(lf.lfHeight, -20);
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 1);
  EXPECT_EQ(lf.lfCharSet, 128);
  EXPECT_EQ(lf.lfOutPrecision, 3);
  EXPECT_EQ(lf.lfQuality, 1);
  // The low two bits hold the pitch, masked off from the family bits: 1 for fixed-pitch IPAGothic,
  // against 2 for proportional DejaVu Sans in the next test.
  EXPECT_EQ(lf.lfPitchAndFamily & 3, 1);
  EXPECT_STREQ(lf.lfFaceName, "IPAGothic");
}

TEST(FontMappingTest, ALatinFontHasNoJapaneseCharset) {
  QFont font("DejaVu Sans");
  font.setPixelSize(12);
  FontDescription lf = DescriptionOfQFont(font);
  EXPECT_EQ(lf.lfCharSet, 0);
  EXPECT_EQ(lf.lfPitchAndFamily & 3, 2);
}

}  // namespace
}  // namespace ledboard::testing
