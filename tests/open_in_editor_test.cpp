#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <filesystem>

#include "dialogs/qt_dialog_services.h"
#include "fakes/fake_platform.h"
#include "posix_files.h"

namespace ledboard::testing {
namespace {

// The real services with their message boxes recorded instead of shown.
class RecordingServices : public QtDialogServices {
 public:
  using QtDialogServices::QtDialogServices;
  MessageAnswer Message(QWidget*, const QString& text, const QString& caption, MessageIcon,
                        MessageButtons) override {
    texts.push_back(text);
    captions.push_back(caption);
    return MessageAnswer::kOk;
  }
  std::vector<QString> texts;
  std::vector<QString> captions;
};

// 編集 in a folder of its own, with a PATH that holds only the xdg-open the test writes.
class OpenInEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path().toStdString());
    path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());
  }
  void TearDown() override {
    qputenv("PATH", path);
    std::filesystem::current_path(previous);
  }
  // An xdg-open that records what it was asked to open and exits with code.
  void WriteOpener(int code) {
    QFile script(bin.filePath("xdg-open"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QString("#!/bin/sh\necho \"$1\" > '%1'\nexit %2\n")
                     .arg(folder.filePath("opened"))
                     .arg(code)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  void WriteScript(const QString& name, const QString& body) {
    QFile script(bin.filePath(name));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(("#!/bin/sh\n" + body).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString Opened() {
    QFile f(folder.filePath("opened"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).trimmed();
  }
  QTemporaryDir folder;
  QTemporaryDir bin;
  std::filesystem::path previous;
  QByteArray path;
  PosixFiles files{folder.path().toStdString()};
  FakeClock clock;
  RecordingServices services{files, clock};
};

TEST_F(OpenInEditorTest, TheFileIsCreatedAndHandedToTheDesktopsApplication) {
  WriteOpener(0);
  services.OpenInEditor(nullptr, "comment3.txt");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Opened().isEmpty(); }, 10000));
  EXPECT_EQ(Opened(), folder.filePath("comment3.txt"));
  EXPECT_TRUE(QFile::exists(folder.filePath("comment3.txt")));
  QTest::qWait(0);
  EXPECT_TRUE(services.texts.empty());
}

TEST_F(OpenInEditorTest, WithoutXdgOpenTheUserIsTold) {
  services.OpenInEditor(nullptr, "headline2.txt");
  ASSERT_EQ(services.texts.size(), 1u);
  EXPECT_EQ(services.texts[0], "headline2.txtを開くアプリケーションがありません。");
  EXPECT_EQ(services.captions[0], "ledboard");
}

// xdg-open starts, finds a handler, and the handler is not there (exit 4): the user is told,
// over the settings while they are open, and on stderr after they closed.
TEST_F(OpenInEditorTest, AnOpenerThatFailsAfterItStartedIsTold) {
  WriteOpener(4);
  QWidget settings;
  services.OpenInEditor(&settings, "comment5.txt");
  EXPECT_TRUE(services.texts.empty()) << "told before the opener ended";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !services.texts.empty(); }, 10000));
  EXPECT_EQ(services.texts,
            std::vector<QString>{"comment5.txtを開くアプリケーションがありません。"});
  EXPECT_EQ(Opened(), folder.filePath("comment5.txt"));
  // An opener that succeeds says nothing.
  services.texts.clear();
  WriteOpener(0);
  QFile::remove(folder.filePath("opened"));
  services.OpenInEditor(&settings, "comment6.txt");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Opened().isEmpty(); }, 10000));
  QTest::qWait(200);
  EXPECT_TRUE(services.texts.empty());
}

// A new file is empty, and xdg-open's own lookup takes an empty file for inode/x-empty: the
// file goes to the desktop's application for plain text, through its desktop entry.
TEST_F(OpenInEditorTest, ANewEmptyFileGoesToTheDesktopsTextEditor) {
  WriteOpener(3);  // would find nothing
  QTemporaryDir data;
  const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
  WriteScript("xdg-mime", "[ \"$1 $2 $3\" = 'query default text/plain' ] && echo editor.desktop\n");
  WriteScript("editor", QString("echo \"$2\" > '%1'\n").arg(folder.filePath("opened")));
  QDir().mkpath(data.filePath("applications"));
  QFile entry(data.filePath("applications/editor.desktop"));
  ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
  entry.write(QString("[Desktop Entry]\nType=Application\nName=Editor\nExec=\"%1\" --new %F\n")
                  .arg(bin.filePath("editor"))
                  .toUtf8());
  entry.close();
  services.OpenInEditor(nullptr, "comment_split4.txt");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Opened().isEmpty(); }, 10000));
  EXPECT_EQ(Opened(), folder.filePath("comment_split4.txt"));
  EXPECT_TRUE(services.texts.empty());
  qputenv("XDG_DATA_HOME", dataHome);
}

// A link in the folder that leads out of it is not handed to an editor.
TEST_F(OpenInEditorTest, ALinkOutOfTheFolderIsNotOpened) {
  WriteOpener(0);
  QTemporaryDir elsewhere;
  QFile secret(elsewhere.filePath("secret"));
  ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
  secret.close();
  ASSERT_TRUE(QFile::link(elsewhere.filePath("secret"), folder.filePath("comment2.txt")));
  ASSERT_TRUE(QFile::link(elsewhere.filePath("none"), folder.filePath("comment3.txt")));
  services.OpenInEditor(nullptr, "comment2.txt");
  services.OpenInEditor(nullptr, "comment3.txt");  // dangling: nothing is made out there
  ASSERT_EQ(services.texts.size(), 2u);
  EXPECT_EQ(services.texts[0], "comment2.txtを作成できません。");
  EXPECT_FALSE(QFile::exists(elsewhere.filePath("none")));
  QTest::qWait(100);
  EXPECT_TRUE(Opened().isEmpty());
}

TEST_F(OpenInEditorTest, AFileThatCannotBeCreatedIsReportedAndNothingStarts) {
  WriteOpener(0);
  PosixFiles proc("/proc");  // not even root may create files here
  RecordingServices procServices{proc, clock};
  procServices.OpenInEditor(nullptr, "comment1.txt");
  ASSERT_EQ(procServices.texts.size(), 1u);
  EXPECT_EQ(procServices.texts[0], "comment1.txtを作成できません。");
  QTest::qWait(0);
  EXPECT_TRUE(Opened().isEmpty());
}

}  // namespace
}  // namespace ledboard::testing
