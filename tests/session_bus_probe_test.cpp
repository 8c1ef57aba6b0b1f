// The session bus probe: which addresses it asks, and that a daemon answering the first step of
// authentication counts as answering. (A daemon that never answers is left to the end-to-end
// tests, since only a clock that runs out tells it.)
#include "session_bus_probe.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace ledboard::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A stand-in daemon on a unix socket (a path, or an abstract name when abstract) that answers
// every client's first line as a bus refusing the mechanism would.
class AnsweringSocket {
 public:
  AnsweringSocket(const std::string& name, bool abstract) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    name.copy(where.sun_path + offset, sizeof where.sun_path - 1 - offset);
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size());
    ok_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&where), length) == 0 && ::listen(fd_, 4) == 0;
    thread_ = std::jthread([fd = fd_] {
      for (;;) {
        const int client = ::accept(fd, nullptr, nullptr);
        if (client < 0) return;
        char line[256];
        if (::recv(client, line, sizeof line, 0) > 0) {
          static constexpr char kAnswer[] = "REJECTED EXTERNAL\r\n";
          ::send(client, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
        }
        ::close(client);
      }
    });
  }
  ~AnsweringSocket() {
    ::shutdown(fd_, SHUT_RDWR);
    thread_.join();
    ::close(fd_);
  }
  bool ok() const { return ok_; }

 private:
  int fd_ = -1;
  bool ok_ = false;
  std::jthread thread_;
};

class SessionBusProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("ledboard-bus-" + std::to_string(::getpid()));
    fs::create_directories(dir / "a b");
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(SessionBusProbeTest, ADaemonThatAnswersIsFoundWhereverTheAddressPutsIt) {
  AnsweringSocket path((dir / "a b" / "bus").string(), false);
  const std::string abstractName = "ledboard-probe-" + std::to_string(::getpid());
  AnsweringSocket hidden(abstractName, true);
  ASSERT_TRUE(path.ok() && hidden.ok());
  const std::string escaped = (dir / "a%20b" / "bus").string();
  EXPECT_TRUE(SessionBusAnswers("unix:path=" + escaped, milliseconds(5000)));
  EXPECT_TRUE(
      SessionBusAnswers("unix:abstract=" + abstractName + ",guid=0123", milliseconds(5000)));
  // The first entry that connects is the bus.
  EXPECT_TRUE(SessionBusAnswers("unix:path=" + (dir / "none").string() + ";unix:path=" + escaped,
                                milliseconds(5000)));
  ::setenv("XDG_RUNTIME_DIR", (dir / "a b").c_str(), 1);
  EXPECT_TRUE(SessionBusAnswers("unix:runtime=yes", milliseconds(5000)));
}

TEST_F(SessionBusProbeTest, NoDaemonDoesNotAnswerAndOtherKindsAreLeftToTheLibrary) {
  EXPECT_FALSE(SessionBusAnswers("unix:path=" + (dir / "none").string(), milliseconds(5000)));
  EXPECT_FALSE(SessionBusAnswers("unix:abstract=ledboard-nobody-listens", milliseconds(5000)));
  EXPECT_TRUE(SessionBusAnswers("tcp:host=127.0.0.1,port=1", milliseconds(5000)));
  EXPECT_TRUE(SessionBusAnswers("unixexec:path=/bin/false", milliseconds(5000)));
}

}  // namespace
}  // namespace ledboard::testing
