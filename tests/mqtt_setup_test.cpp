// The board's MQTT setup from its settings and the command line: off unless a URL is given,
// the defaults, what cannot be used and why, and the password read from its file.
#include "mqtt/mqtt_setup.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include "fakes/fake_platform.h"

namespace ledboard::testing {
namespace {

class MqttSetupTest : public ::testing::Test {
 protected:
  std::optional<MqttSetup> Read(const std::string& url = {}) {
    why.clear();
    return ReadMqttSetup(store, url, why);
  }
  std::string WritePassword(const QByteArray& bytes) {
    const QString path = dir.filePath("password");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path.toStdString();
  }
  MemoryStore store;
  QTemporaryDir dir;
  std::string why;
};

TEST_F(MqttSetupTest, OffWithoutAUrlAndTheCommandLineWinsOverTheSettings) {
  EXPECT_FALSE(Read());
  EXPECT_TRUE(why.empty());
  store.Put("Mqtt", "Url", std::string("mqtt://settings.local"));
  std::optional<MqttSetup> setup = Read();
  ASSERT_TRUE(setup) << why;
  EXPECT_EQ(setup->endpoint.host, "settings.local");
  EXPECT_EQ(setup->id, QSysInfo::machineHostName().toStdString());
  EXPECT_EQ(setup->prefix, "ledboard");
  EXPECT_TRUE(setup->password.empty());
  setup = Read("mqtts://line.local:8884");
  ASSERT_TRUE(setup) << why;
  EXPECT_EQ(setup->endpoint.host, "line.local");
  EXPECT_TRUE(setup->endpoint.tls);
  // No other section's keys are read or written.
  EXPECT_TRUE(store.Writes().empty());
}

TEST_F(MqttSetupTest, WhatCannotBeUsedSaysWhyAndLeavesMqttOff) {
  struct Case {
    std::string key;
    std::string value;
    std::string says;
  };
  const Case cases[] = {
      {"Url", "tcp://broker", "mqtt://host[:port]"},
      {"Id", "all", "cannot be a topic level"},
      {"Id", "hall/2", "cannot be a topic level"},
      {"Id", "#", "cannot be a topic level"},
      {"Prefix", "signs/+", "is not a topic"},
      {"PasswordFile", "/nonexistent/password", "cannot read the MQTT password file"},
  };
  for (const Case& c : cases) {
    MemoryStore settings;
    settings.Put("Mqtt", "Url", std::string("mqtt://broker"));
    settings.Put("Mqtt", c.key, c.value);
    std::string reason;
    EXPECT_FALSE(ReadMqttSetup(settings, {}, reason)) << c.key << "=" << c.value;
    EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
  }
}

TEST_F(MqttSetupTest, ThePasswordComesFromItsFileWithoutItsLineEnd) {
  store.Put("Mqtt", "Url", std::string("mqtt://broker"));
  store.Put("Mqtt", "Username", std::string("board"));
  store.Put("Mqtt", "PasswordFile", WritePassword("s3cret pass\r\n"));
  std::optional<MqttSetup> setup = Read();
  ASSERT_TRUE(setup) << why;
  EXPECT_EQ(setup->username, "board");
  EXPECT_EQ(setup->password, "s3cret pass");
  // A file far larger than a password is not one; the refusal does not show what it holds.
  store.Put("Mqtt", "PasswordFile", WritePassword(QByteArray(8192, 'p')));
  EXPECT_FALSE(Read());
  EXPECT_NE(why.find("too large"), std::string::npos) << why;
  EXPECT_EQ(why.find("ppp"), std::string::npos) << why;
}

}  // namespace
}  // namespace ledboard::testing
