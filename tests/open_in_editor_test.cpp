#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "dialogs/dialog_services.h"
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
  QString Opened() {
    QFile f(folder.filePath("opened"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).trimmed();
  }
  QTemporaryDir folder;
  QTemporaryDir bin;
  std::filesystem::path previous;
  QByteArray path;
  PosixFiles files;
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

TEST_F(OpenInEditorTest, WhenNoApplicationTakesTheFileTheUserIsTold) {
  WriteOpener(3);  // xdg-open's "no method available"
  services.OpenInEditor(nullptr, "comment_split4.txt");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !services.texts.empty(); }, 10000));
  EXPECT_EQ(services.texts[0], "comment_split4.txtを開くアプリケーションがありません。");
}

TEST_F(OpenInEditorTest, AFileThatCannotBeCreatedIsReportedAndNothingStarts) {
  WriteOpener(0);
  std::filesystem::current_path("/proc");  // not even root may create files here
  services.OpenInEditor(nullptr, "comment1.txt");
  ASSERT_EQ(services.texts.size(), 1u);
  EXPECT_EQ(services.texts[0], "comment1.txtを作成できません。");
  QTest::qWait(0);
  EXPECT_TRUE(Opened().isEmpty());
}

}  // namespace
}  // namespace ledboard::testing
