// The message folder on disk: what each fault of a file is reported as, links that stay inside
// it and links that lead out, and a folder reached through a link that is swapped meanwhile.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "fakes/fake_platform.h"
#include "playback/message_loader.h"
#include "posix_files.h"

namespace ledboard::testing {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Text(const FileReadResult& r) { return {r.bytes.begin(), r.bytes.end()}; }

class MessageFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("ledboard-folder-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    folder = root / "board";
    fs::create_directories(folder);
    Write(root / "secret.txt", "secret");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
  fs::path folder;
};

struct FaultCase {
  const char* name;
  std::function<void(const fs::path& root, const fs::path& folder)> make;
  FileReadStatus status;
  std::string
      line;  // the journal line after "<folder>: comment1.txt: "; a prefix where it ends in …
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultReasonTest : public MessageFolderTest,
                        public ::testing::WithParamInterface<FaultCase> {};

// Unattended, each fault is one line that names the folder, the file and what is wrong with it.
TEST_P(FaultReasonTest, TheJournalNamesTheFolderTheFileAndTheReason) {
  const FaultCase& c = GetParam();
  c.make(root, folder);
  PosixFiles files(folder.string());
  FakeWindow window;
  IconvCp932Codec codec;
  FakeJournal journal;
  MessageLoader loader{files, window, codec, journal, true};
  EXPECT_EQ(files.ReadWhole("comment1.txt", kMaxMessageFileBytes).status, c.status);
  EXPECT_EQ(loader.Load("comment1.txt").text, "");
  const std::vector<std::string> lines = journal.Lines();
  ASSERT_EQ(lines.size(), 1u);
  const std::string expected = folder.string() + ": comment1.txt: " + c.line;
  const std::string& line = lines[0];
  if (expected.ends_with("…")) {
    EXPECT_TRUE(line.starts_with(expected.substr(0, expected.size() - 3))) << line;
  } else {
    EXPECT_EQ(line, expected);
  }
  EXPECT_TRUE(window.Boxes().empty());
}

const FaultCase kFaultCases[] = {
    {"Missing", [](const fs::path&, const fs::path&) {}, FileReadStatus::kMissing,
     "missing: No such file or directory"},
    {"ADirectory",
     [](const fs::path&, const fs::path& f) { fs::create_directory(f / "comment1.txt"); },
     FileReadStatus::kNotRegular, "not a regular file: a directory"},
    {"AFifo",
     [](const fs::path&, const fs::path& f) {
       ASSERT_EQ(::mkfifo((f / "comment1.txt").c_str(), 0644), 0);
     },
     FileReadStatus::kNotRegular, "not a regular file: a FIFO"},
    {"ALinkOut",
     [](const fs::path& r, const fs::path& f) {
       fs::create_symlink(r / "secret.txt", f / "comment1.txt");
     },
     FileReadStatus::kOutsideFolder, "a link out of the folder: leads to …"},
    {"ARelativeLinkOut",
     [](const fs::path&, const fs::path& f) {
       fs::create_symlink("../secret.txt", f / "comment1.txt");
     },
     FileReadStatus::kOutsideFolder, "a link out of the folder: leads to …"},
    {"ALinkThroughADirectoryLinkOut",
     [](const fs::path& r, const fs::path& f) {
       fs::create_directory_symlink(r, f / "sub");
       fs::create_symlink("sub/secret.txt", f / "comment1.txt");
     },
     FileReadStatus::kOutsideFolder, "a link out of the folder: leads to …"},
    {"AMagicLink",
     [](const fs::path&, const fs::path& f) {
       fs::create_symlink("/proc/self/environ", f / "comment1.txt");
     },
     FileReadStatus::kOutsideFolder, "a link out of the folder: leads to /proc/…"},
    {"TooLargeOnDisk",
     [](const fs::path&, const fs::path& f) { Write(f / "comment1.txt", std::string(7000, 'x')); },
     FileReadStatus::kTooLarge, "too large: 7000 bytes, more than any message of 2047 bytes takes"},
    {"TooLargeAsText",
     [](const fs::path&, const fs::path& f) {
       Write(f / "comment1.txt", std::string(3000, '\xFF'));
     },
     FileReadStatus::kOk,
     "too large: its 3000 bytes make 3000 bytes of Shift-JIS, more than the 2047 a message holds"},
    {"NoFolder", [](const fs::path&, const fs::path& f) { fs::remove_all(f); },
     FileReadStatus::kMissing, "missing: the folder: No such file or directory"},
};

INSTANTIATE_TEST_SUITE_P(Faults, FaultReasonTest, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file of mode 000 is not readable. Root reads it anyway, so as root the read is made by a
// child that has become nobody.
TEST_F(MessageFolderTest, AFileTheUserMayNotReadIsNotReadable) {
  Write(folder / "comment1.txt", "x");
  fs::permissions(folder / "comment1.txt", fs::perms::none);
  fs::permissions(root, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  PosixFiles files(folder.string());
  auto read = [&files] {
    const FileReadResult r = files.ReadWhole("comment1.txt", 100);
    return r.status == FileReadStatus::kNotReadable && r.detail == "Permission denied";
  };
  if (::geteuid() != 0) {
    EXPECT_TRUE(read());
    return;
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(read() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A link is followed while it leads inside the folder, whether it is written relative or
// absolute, directly or through a linked directory inside.
TEST_F(MessageFolderTest, LinksThatStayInsideAreFollowed) {
  Write(folder / "headline1.txt", "inside");
  fs::create_directory(folder / "sub");
  Write(folder / "sub" / "headline2.txt", "deeper");
  fs::create_directory_symlink("sub", folder / "linked");
  fs::create_symlink("headline1.txt", folder / "comment1.txt");
  fs::create_symlink(folder / "headline1.txt", folder / "comment2.txt");
  fs::create_symlink("linked/headline2.txt", folder / "comment3.txt");
  PosixFiles files(folder.string());
  EXPECT_EQ(Text(files.ReadWhole("comment1.txt", 100)), "inside");
  EXPECT_EQ(Text(files.ReadWhole("comment2.txt", 100)), "inside");
  EXPECT_EQ(Text(files.ReadWhole("comment3.txt", 100)), "deeper");
}

// The folder is taken by its path at every read: deleted and made again, it is read again; given
// as a link, it is read wherever the link leads now.
TEST_F(MessageFolderTest, TheFolderIsFollowedAfreshAtEveryRead) {
  PosixFiles files(folder.string());
  fs::remove_all(folder);
  EXPECT_EQ(files.ReadWhole("headline1.txt", 100).status, FileReadStatus::kMissing);
  fs::create_directories(folder);
  Write(folder / "headline1.txt", "again");
  EXPECT_EQ(Text(files.ReadWhole("headline1.txt", 100)), "again");

  fs::create_directories(root / "v1");
  fs::create_directories(root / "v2");
  Write(root / "v1" / "comment1.txt", "one");
  Write(root / "v2" / "comment1.txt", "two");
  fs::create_directory_symlink("v1", root / "current");
  PosixFiles linked((root / "current").string());
  EXPECT_EQ(Text(linked.ReadWhole("comment1.txt", 100)), "one");
  // As a deployment swaps it: a new link renamed over the old one.
  fs::create_directory_symlink("v2", root / "next");
  fs::rename(root / "next", root / "current");
  fs::remove_all(root / "v1");
  EXPECT_EQ(Text(linked.ReadWhole("comment1.txt", 100)), "two");
  ASSERT_TRUE(linked.EnsureExists("comment2.txt"));
  EXPECT_TRUE(fs::exists(root / "v2" / "comment2.txt"));
}

// Swaps a directory inside the folder with a link to a directory outside it, over and over, until
// stopped: whatever is read through the directory at a moment, never the outside file.
class DirectorySwap {
 public:
  explicit DirectorySwap(const fs::path& root) {
    fs::create_directories(root / "outside");
    Write(root / "outside" / "x.txt", "outside");
    fs::create_directories(root / "board" / "sub");
    Write(root / "board" / "sub" / "x.txt", "inside");
    fs::create_directory_symlink(root / "outside", root / "board" / "swap");
    const fs::path sub = root / "board" / "sub";
    const fs::path swap = root / "board" / "swap";
    thread_ = std::jthread([sub, swap](std::stop_token stop) {
      while (!stop.stop_requested()) {
        ::renameat2(AT_FDCWD, sub.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE);
      }
    });
  }

 private:
  std::jthread thread_;
};

// What 20,000 reads of comment1.txt (a link to sub/x.txt) met while the swap ran.
struct RaceReads {
  int inside = 0;
  int refused = 0;
  int leaked = 0;  // reads that gave the outside file
};

RaceReads ReadWhileSwapping(const fs::path& root, const fs::path& folder) {
  PosixFiles files(folder.string());
  RaceReads reads;
  DirectorySwap swap(root);
  for (int i = 0; i < 20000; ++i) {
    const FileReadResult r = files.ReadWhole("comment1.txt", 100);
    if (Text(r) == "outside") ++reads.leaked;
    if (r.status == FileReadStatus::kOk) ++reads.inside;
    if (r.status == FileReadStatus::kOutsideFolder) ++reads.refused;
  }
  return reads;
}

TEST_F(MessageFolderTest, ADirectorySwappedForALinkOutNeverLeaksTheOutsideFile) {
  fs::create_symlink("sub/x.txt", folder / "comment1.txt");
  const RaceReads reads = ReadWhileSwapping(root, folder);
  EXPECT_EQ(reads.leaked, 0);
  // Both sides of the swap were met, so the race was run.
  EXPECT_GT(reads.inside, 0);
  EXPECT_GT(reads.refused, 0);
}

// A kernel without openat2 (before 5.6): every read takes the second way, through a descriptor
// that opens nothing and a check in /proc. In a child that the kernel answers ENOSYS for
// openat2 (a seccomp filter), the same race never leaks the outside file either.
TEST_F(MessageFolderTest, WithoutOpenat2TheRaceNeverLeaksEither) {
  fs::create_symlink("sub/x.txt", folder / "comment1.txt");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
      ::_exit(3);
    }
    const RaceReads reads = ReadWhileSwapping(root, folder);
    ::_exit(reads.leaked > 0 ? 1 : reads.inside > 0 && reads.refused > 0 ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the outside file was read; 2: the race was not met; "
                                       "3: no seccomp filter";
}

// 編集 creates a missing file empty, and never through a link: nothing is made outside.
TEST_F(MessageFolderTest, AFileMadeFor編集NeverLandsOutsideTheFolder) {
  fs::create_symlink("sub/new.txt", folder / "comment1.txt");
  PosixFiles files(folder.string());
  int handed = 0;
  {
    DirectorySwap swap(root);
    for (int i = 0; i < 5000; ++i) {
      if (files.EnsureExists("comment1.txt")) ++handed;
    }
  }
  EXPECT_FALSE(fs::exists(root / "outside" / "new.txt"));
  EXPECT_FALSE(fs::exists(folder / "sub" / "new.txt"));  // a dangling link is not filled in
  EXPECT_EQ(handed, 0);
  const std::optional<std::string> made = files.EnsureExists("comment2.txt");
  ASSERT_TRUE(made);
  EXPECT_EQ(*made, (folder / "comment2.txt").string());
  EXPECT_EQ(fs::file_size(*made), 0u);
}

}  // namespace
}  // namespace ledboard::testing
