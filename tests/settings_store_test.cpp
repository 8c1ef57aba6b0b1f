/*
 * Runs QtSettingsStore against real files in a temporary folder and checks what the board gets
 * from them through BoardSettings and BoardFonts. A reading test writes an ini file as raw bytes,
 * opens a store on it and reads the settings and fonts back as one Read. Tests of writing mostly
 * open a second store, or the file itself, so that the result comes from disk and not from the
 * first store's memory. The remaining tests give the store damaged files or paths it cannot write,
 * where it has to fall back on defaults and go on.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "fakes/fake_platform.h"
#include "qt/qt_settings_store.h"
#include "settings/board_settings.h"
#include "settings/settings_keys.h"
#include "text/board_fonts.h"

namespace ledboard::testing {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  // The folder is new for each test and nothing here creates the file, so a test that skips
  // WriteFile sees a first start.
  QString File() const { return dir.filePath("ledboard.conf"); }
  // Returns void because ASSERT_TRUE leaves by a bare return, which ends only this helper and not
  // the test calling it. The file is closed when f goes out of scope, before the test opens a
  // store on it.
  void WriteFile(const QByteArray& text) {
    QFile f(File());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  // What the board reads from the store at its start: the settings and the two fonts.
  struct Read {
    Settings s;
    FontDescription splitFont;
    FontDescription standardFont;
  };
  Read ReadBack(QtSettingsStore& store) {
    BoardFonts fonts(glyphs, store, codec);
    // The settings are copied out of the temporary BoardSettings, so a Read outlives both that
    // object and fonts.
    return Read{*BoardSettings(store).Current(), fonts.Description(FontRole::kSplit),
                fonts.Description(FontRole::kStandard)};
  }
  QTemporaryDir dir;
  FakeGlyphSource glyphs;
  IconvCp932Codec codec;
};

TEST_F(SettingsStoreTest, FirstStartTakesEveryDefault) {
  QtSettingsStore store(QtSettingsStore::IniFile{File()});
  const Read r = ReadBack(store);
  const Settings& s = r.s;
  EXPECT_EQ(s.colorStdOn, 1);
  EXPECT_EQ(s.colorStdOff, 7);
  EXPECT_EQ(s.colorStdBack, 0);
  EXPECT_EQ(s.colorUpperOn, 2);
  EXPECT_EQ(s.colorUpperOff, 7);
  EXPECT_EQ(s.colorLowerOn, 1);
  EXPECT_EQ(s.colorLowerOff, 7);
  EXPECT_EQ(s.colorSplitBack, 0);
  EXPECT_EQ(s.commentSpeed, 50);
  EXPECT_EQ(s.splitSpeed, 50);
  EXPECT_EQ(s.showModeDialog, 1);
  EXPECT_EQ(s.scheduleMode, 0);
  EXPECT_EQ(s.announceTime, 0);
  EXPECT_EQ(s.clockMode, 0);
  for (const ScheduleEntry& entry : s.schedule) EXPECT_EQ(entry, ScheduleEntry{});
  EXPECT_EQ(r.splitFont, DefaultFontDescription(-16));
  EXPECT_EQ(r.standardFont, DefaultFontDescription(-32));
  // Wrapped in std::string so that the bytes are compared; two char pointers would be compared as
  // addresses.
  EXPECT_EQ(std::string(r.standardFont.lfFaceName),
            "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e");
}

TEST_F(SettingsStoreTest, StoredValuesAreCutToTheirFieldWidths) {
  // The numbers in the keys count from 1 and the schedule array from 0, so ScheduleHour10 lands in
  // schedule[9]. lfItalic is cut like the colours: 257 is 256 + 1, which leaves 1.
  WriteFile(
      "[Data]\ncommentcolor_e=258\ncommentspeed=65546\nsplitspeed=abc\nClock=1\n"
      "ScheduleComment10=\"1,3,5\"\nScheduleSplit2=2,4\nScheduleHour10=23\n"
      "[Font16]\nlfItalic=257\nlfHeight=-20\nlfFaceName=IPAGothic\n");
  QtSettingsStore store(QtSettingsStore::IniFile{File()});
  const Read r = ReadBack(store);
  const Settings& s = r.s;
  EXPECT_EQ(s.colorStdOn, 2);     // low byte of 258
  EXPECT_EQ(s.commentSpeed, 10);  // low 16 bits of 65546
  EXPECT_EQ(s.splitSpeed, 50);    // not an integer: the default
  EXPECT_EQ(s.clockMode, 1);
  EXPECT_EQ(s.schedule[9].comment, "1,3,5");
  EXPECT_EQ(s.schedule[1].split, "2,4");  // written by hand without quotes
  EXPECT_EQ(s.schedule[9].hour, 23);
  EXPECT_EQ(r.splitFont.lfItalic, 1);
  EXPECT_EQ(r.splitFont.lfHeight, -20);
  EXPECT_STREQ(r.splitFont.lfFaceName, "IPAGothic");
}

// A speed edited by hand is held to what the settings dialog allows: 0 would scroll without a
// pause, taking a core.
TEST_F(SettingsStoreTest, StoredSpeedsAreHeldToTheDialogsRange) {
  // Together with the 65546 that reads as 10 above, these values fix the order of the steps: first
  // the cut to 16 bits, then the range. Holding 65546 to the range first would give 1000. 65535
  // has to count as unsigned after the cut, since as a signed -1 it would end at 10 instead of
  // 1000.
  WriteFile("[Data]\ncommentspeed=0\nsplitspeed=65535\n");
  QtSettingsStore store(QtSettingsStore::IniFile{File()});
  const Settings s = ReadBack(store).s;
  EXPECT_EQ(s.commentSpeed, 10);
  EXPECT_EQ(s.splitSpeed, 1000);
}

TEST_F(SettingsStoreTest, FaceNamesAreStoredAsTextAndReadBackAsCodePage932) {
  {
    // The inner scope destroys this store before the file is opened below. Nothing is changed
    // before the saves, so they write the default descriptions.
    QtSettingsStore store(QtSettingsStore::IniFile{File()});
    BoardFonts fonts(glyphs, store, codec);
    fonts.Save(FontRole::kSplit);
    fonts.Save(FontRole::kStandard);
  }
  QFile f(File());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The file holds the name as UTF-8, while the font description holds it in code page 932; the
  // second store has to convert it back to the same bytes.
  const QString text = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(text.contains("ＭＳ ゴシック")) << text.toStdString();
  QtSettingsStore again(QtSettingsStore::IniFile{File()});
  EXPECT_EQ(ReadBack(again).splitFont, DefaultFontDescription(-16));
}

TEST_F(SettingsStoreTest, ALongFaceNameIsCutOnACharacterBoundary) {
  // Twenty characters of two bytes each make 40 bytes in code page 932. A 32-byte field, the size
  // lfFaceName has in LOGFONT, leaves 31 before the terminator, so a plain cut would keep half of
  // the 16th character.
  WriteFile(QString("[Font32]\nlfFaceName=%1\n").arg(QString(20, QChar(0x3042))).toUtf8());
  QtSettingsStore store(QtSettingsStore::IniFile{File()});
  EXPECT_EQ(std::strlen(ReadBack(store).standardFont.lfFaceName),
            30u);  // 15 double-byte characters
}

TEST_F(SettingsStoreTest, ACorruptFileGivesTheDefaults) {
  static const char kGarbage[] = "\xff\xfe[[[Data\n=\n\x00\x01garbage=\"unterminated\n";
  // The length is passed because the text contains a zero byte, where a plain C string would end;
  // the 1 taken off is the literal's own terminator.
  WriteFile(QByteArray(kGarbage, sizeof kGarbage - 1));
  QtSettingsStore store(QtSettingsStore::IniFile{File()});
  const Settings s = ReadBack(store).s;
  EXPECT_EQ(s.commentSpeed, 50);
  EXPECT_EQ(s.colorStdOn, 1);
}

// Numbers written by hand with a Japanese input method read as the numbers they are; the
// schedule's lists stay as typed.
TEST_F(SettingsStoreTest, FullWidthNumbersInTheFileAreNumbers) {
  WriteFile(
      "[Data]\ncommentspeed=\xEF\xBC\x92\xEF\xBC\x95\xEF\xBC\x90\n"    // ２５０
      "ScheduleHour3=\xE3\x80\x80\xEF\xBC\x97\n"                       // 　７
      "ScheduleComment3=\"\xEF\xBC\x91\xEF\xBC\x8C\xEF\xBC\x93\"\n");  // １，３
  QtSettingsStore store(QtSettingsStore::IniFile{File()});
  const Settings s = ReadBack(store).s;
  // 250 lies inside the allowed speeds, so it shows the digits were read: a failed reading would
  // give the default 50.
  EXPECT_EQ(s.commentSpeed, 250);
  EXPECT_EQ(s.schedule[2].hour, 7);
  EXPECT_EQ(s.schedule[2].comment, "１，３");
}

TEST_F(SettingsStoreTest, AnUnwritableFileNeverStopsTheBoard) {
  const QString locked = dir.filePath("locked");
  ASSERT_TRUE(QDir().mkdir(locked));
  QtSettingsStore store(
      QtSettingsStore::IniFile{locked});  // a directory cannot be written as a file
  store.WriteInt(kSectionData, "commentspeed", 100);
  // Reads a colour that was not written: the store still answers with the default after the failed
  // write.
  EXPECT_EQ(ReadBack(store).s.colorStdOn, 1);
}

TEST_F(SettingsStoreTest, NumberedKeysEndInTheEntryNumber) {
  QtSettingsStore store(QtSettingsStore::IniFile{File()});
  store.WriteInt(kSectionData, NumberedKey("ScheduleHour%d", 10), 8);
  store.WriteInt(kSectionData, NumberedKey("ScheduleHour%d", 1), 7);
  store.WriteString(kSectionData, NumberedKey("ScheduleComment%d", 1), "1,2");
  // The first store is still alive here, so writes made outside a set must reach the file without
  // waiting for its destructor.
  QtSettingsStore again(QtSettingsStore::IniFile{File()});
  const Settings s = ReadBack(again).s;
  EXPECT_EQ(s.schedule[9].hour, 8);
  EXPECT_EQ(s.schedule[0].hour, 7);
  EXPECT_EQ(s.schedule[0].comment, "1,2");
}

TEST_F(SettingsStoreTest, OnlyItsOwnFileIsRead) {
  // QSettings would fill in missing keys from the organisation's file and the system's.
  QTemporaryDir user;
  QTemporaryDir system;
  // setPath acts on the whole process and only on QSettings objects created later, so both calls
  // must precede the store.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, user.path());
  QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, system.path());
  const QByteArray stray = "[Data]\nSchedule=1\ncommentcolor_e=4\n";
  // These are the three places QSettings falls back on. The store's own file, in the user's
  // folder, is left missing, so a value of 1 or 4 below could only come from a stray file.
  for (const QString& path : {user.filePath("Kestrine.conf"), system.filePath("Kestrine.conf"),
                              system.filePath("Kestrine/ledboard.conf")}) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(stray);
  }
  QtSettingsStore store(QString("ledboard"));
  const Settings s = ReadBack(store).s;
  EXPECT_EQ(s.scheduleMode, 0);
  EXPECT_EQ(s.colorStdOn, 1);
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsKeptBeforeTheFirstWrite) {
  QByteArray unreadable(400, '\0');
  // 37 is odd, so the first 256 steps yield every byte value once, starting 11, 48, 85. The
  // content is the same on each run and is no valid UTF-8, yet readable schedule lines follow it.
  for (int i = 0; i < 400; ++i) unreadable[i] = static_cast<char>((i * 37 + 11) % 256);
  unreadable += "\n[Data]\nScheduleComment1=1,2\nScheduleHour1=7\n";
  WriteFile(unreadable);
  // An older copy is never overwritten.
  {
    QFile older(File() + ".unreadable");
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older");
  }
  QtSettingsStore store(QtSettingsStore::IniFile{File()});
  EXPECT_EQ(ReadBack(store).s.commentSpeed, 50);
  EXPECT_TRUE(store.KeptCopy().isEmpty());  // nothing written yet
  store.WriteInt(kSectionData, "commentspeed", 100);
  store.WriteInt(kSectionData, "splitspeed", 100);
  // The plain name is taken by the older copy, so the new one gets the suffix .2. The second write
  // must not add a .3.
  ASSERT_EQ(store.KeptCopy(), File() + ".unreadable.2");
  QFile kept(store.KeptCopy());
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), unreadable);
  QFile older(File() + ".unreadable");
  ASSERT_TRUE(older.open(QIODevice::ReadOnly));
  EXPECT_EQ(older.readAll(), "older");
  EXPECT_FALSE(QFileInfo::exists(File() + ".unreadable.3"));  // one copy, at the first write
}

TEST_F(SettingsStoreTest, AReadableFileIsNeverCopied) {
  WriteFile("[Data]\ncommentspeed=70\n");
  QtSettingsStore store(QtSettingsStore::IniFile{File()});
  store.WriteInt(kSectionData, "commentspeed", 100);
  EXPECT_TRUE(store.KeptCopy().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(File() + ".unreadable"));
}

// A set of writes reaches the file in one go: until its end the file holds the old set.
TEST_F(SettingsStoreTest, ASetOfWritesReachesTheFileTogether) {
  WriteFile("[Data]\ncommentspeed=70\n");
  QtSettingsStore store(QtSettingsStore::IniFile{File()});
  // Opens the file afresh on each call to see what is on disk. A failed open gives an empty array,
  // which cannot pass for the old content.
  auto bytes = [&] {
    QFile f(File());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray before = bytes();
  store.BeginWrites();
  store.WriteInt(kSectionData, "commentspeed", 100);
  store.WriteInt(kSectionFont16, "lfHeight", -20);
  store.WriteString(kSectionFont32, "lfFaceName", "IPAGothic");
  EXPECT_EQ(bytes(), before);
  EXPECT_TRUE(store.EndWrites());
  QtSettingsStore again(QtSettingsStore::IniFile{File()});
  // The fallbacks 0 and "" differ from the expected values, so a key missing from the file fails
  // the test.
  EXPECT_EQ(again.ReadInt(kSectionData, "commentspeed", 0), 100);
  EXPECT_EQ(again.ReadInt(kSectionFont16, "lfHeight", 0), -20);
  EXPECT_EQ(again.ReadString(kSectionFont32, "lfFaceName", ""), "IPAGothic");
}

// A file that cannot be written (here its folder is a plain file, which stops even root) is
// reported by the set's end, and the store goes on.
TEST_F(SettingsStoreTest, ASetThatCannotBeWrittenSaysSo) {
  WriteFile("not a folder");
  QtSettingsStore store(QtSettingsStore::IniFile{File() + "/ledboard.conf"});
  store.BeginWrites();
  store.WriteInt(kSectionData, "commentspeed", 100);
  EXPECT_FALSE(store.EndWrites());
  EXPECT_EQ(store.Location(), (File() + "/ledboard.conf").toStdString());
  store.WriteInt(kSectionData, "splitspeed", 100);  // goes on, and still cannot write
  // The value is answered from memory: the file does not exist, and a lost write would give the
  // fallback 0.
  EXPECT_EQ(store.ReadInt(kSectionData, "splitspeed", 0), 100);
}

}  // namespace
}  // namespace ledboard::testing
