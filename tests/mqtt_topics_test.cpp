// The board's MQTT topics: the broker's address, which topics are commands, and the discovery
// configurations Home Assistant reads.
#include "control/mqtt_topics.h"

#include <gtest/gtest.h>
#include <mosquitto.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <set>

namespace ledboard::testing {
namespace {

// Each row pairs a URL with the endpoint expected from ParseMqttUrl, or with a refusal that has to
// give a reason.
TEST(MqttUrlTest, AddressesAndWhatIsRefused) {
  struct Case {
    std::string url;
    std::string host;  // empty: refused
    int port;
    bool tls;
  };
  // Without a port the scheme decides it: mqtt gives 1883 and mqtts gives 8883. A lone slash after
  // the port is accepted, a path such as /path is not. The brackets of an IPv6 address are taken
  // off, so [::1] becomes the host ::1. Ports 0 and 65536 lie just outside the valid range at
  // either end.
  const Case cases[] = {
      {"mqtt://broker.local", "broker.local", 1883, false},
      {"mqtt://127.0.0.1:18830", "127.0.0.1", 18830, false},
      {"mqtts://broker.local", "broker.local", 8883, true},
      {"mqtts://broker.local:8884/", "broker.local", 8884, true},
      {"mqtt://[::1]:1884", "::1", 1884, false},
      {"http://broker.local", "", 0, false},
      {"mqtt://", "", 0, false},
      {"mqtt://host:0", "", 0, false},
      {"mqtt://host:65536", "", 0, false},
      {"mqtt://host:x", "", 0, false},
      {"mqtt://user@host", "", 0, false},
      {"mqtt://host/path", "", 0, false},
  };
  for (const Case& c : cases) {
    std::string why;
    const std::optional<MqttEndpoint> endpoint = ParseMqttUrl(c.url, why);
    // For a refused row the port and tls columns are fillers and are not compared. The continue
    // also keeps the checks below from dereferencing an empty optional.
    if (c.host.empty()) {
      EXPECT_FALSE(endpoint) << c.url;
      EXPECT_FALSE(why.empty()) << c.url;
      continue;
    }
    ASSERT_TRUE(endpoint) << c.url << ": " << why;
    EXPECT_EQ(endpoint->host, c.host);
    EXPECT_EQ(endpoint->port, c.port);
    EXPECT_EQ(endpoint->tls, c.tls);
  }
}

// Every topic is read for the prefix "ledboard" and the id "b1". The id "all" addresses the group
// and is accepted too, while another board's "b2" is not.
TEST(MqttTopicTest, OnlyTheBoardsAndTheGroupsCommandsAreCommands) {
  using Verb = MqttCommand::Verb;
  struct Case {
    std::string topic;
    bool command;
    Verb verb;
    std::string kind;
    int64_t number;
  };
  // A number is parsed but not held to a range: 0 and 11 come through as they are, while "x" makes
  // the topic no command. The level count matters as well: comment/3 lacks the final "set" and
  // set/more has a level too many. In the refused rows the verb, kind and number are fillers.
  const Case cases[] = {
      {"ledboard/b1/comment/3/set", true, Verb::kSet, "comment", 3},
      {"ledboard/all/headline/10/set", true, Verb::kSet, "headline", 10},
      {"ledboard/b1/comment_split/1/set", true, Verb::kSet, "comment_split", 1},
      // The core refuses these numbers with its reason.
      {"ledboard/b1/comment/0/set", true, Verb::kSet, "comment", 0},
      {"ledboard/b1/comment/11/set", true, Verb::kSet, "comment", 11},
      {"ledboard/b1/notify", true, Verb::kNotify, "", 0},
      {"ledboard/all/pause", true, Verb::kPause, "", 0},
      {"ledboard/b1/resume", true, Verb::kResume, "", 0},
      {"ledboard/all/display", true, Verb::kDisplay, "", 0},
      {"ledboard/b1/comment/x/set", false, Verb::kSet, "", 0},
      {"ledboard/b1/comment/3", false, Verb::kSet, "", 0},
      {"ledboard/b1/footer/3/set", false, Verb::kSet, "", 0},
      {"ledboard/b1/../../etc/passwd/set", false, Verb::kSet, "", 0},
      {"ledboard/b2/comment/3/set", false, Verb::kSet, "", 0},
      {"other/b1/comment/3/set", false, Verb::kSet, "", 0},
      {"ledboard/b1/comment/3/set/more", false, Verb::kSet, "", 0},
      {"ledboard/b1", false, Verb::kSet, "", 0},
  };
  for (const Case& c : cases) {
    const std::optional<MqttCommand> command = CommandOfTopic(c.topic, "ledboard", "b1");
    // The presence is asserted before anything else, since the expectations below read through the
    // optional.
    ASSERT_EQ(command.has_value(), c.command) << c.topic;
    if (!command) continue;
    EXPECT_EQ(command->verb, c.verb) << c.topic;
    EXPECT_EQ(command->kind, c.kind) << c.topic;
    EXPECT_EQ(command->number, c.number) << c.topic;
  }
  EXPECT_TRUE(IsTopicLevel("kiosk-1"));
  // The length 3 is given because a string_view made from the bare pointer would end at the NUL
  // and test "a" instead.
  for (const std::string_view bad :
       {std::string_view(""), std::string_view("a/b"), std::string_view("a+"),
        std::string_view("#"), std::string_view("a\0b", 3)}) {
    EXPECT_FALSE(IsTopicLevel(bad)) << bad;
  }
  // Unlike an id, a prefix may span several levels, but none of them may be empty or a wildcard.
  EXPECT_TRUE(IsTopicPrefix("shop/boards"));
  EXPECT_FALSE(IsTopicPrefix("shop//boards"));
  EXPECT_FALSE(IsTopicPrefix("shop/#"));
}

// The board hears every command and anything else under its prefix that could be meant as one,
// but not what it publishes itself.
TEST(MqttTopicTest, TheFiltersHearCommandsAndMistakesButNotTheBoardsOwnReports) {
  const std::vector<std::string> filters = CommandFilters("signs/hall", "b1");
  // True when at least one filter matches, as one subscription is enough for a message to be
  // delivered. The matching is done by mosquitto's own function, so the wildcards mean here what
  // they mean to the client library, and a malformed filter fails the result check.
  auto heard = [&](const char* topic) {
    for (const std::string& filter : filters) {
      bool matches = false;
      EXPECT_EQ(mosquitto_topic_matches_sub(filter.c_str(), topic, &matches), MOSQ_ERR_SUCCESS)
          << filter;
      if (matches) return true;
    }
    return false;
  };
  // The filters are wider than CommandOfTopic: footer/3/set is heard although it is no command.
  // homeassistant/status is heard as well, though it lies outside the board's prefix.
  for (const char* topic :
       {"signs/hall/b1/comment/3/set", "signs/hall/b1/comment_split/10/set", "signs/hall/b1/notify",
        "signs/hall/b1/pause", "signs/hall/b1/resume", "signs/hall/all/headline/1/set",
        "signs/hall/all/notify", "signs/hall/all/anything", "signs/hall/b1/footer/3/set",
        "signs/hall/b1/comment/3/set/../../etc", "homeassistant/status"}) {
    EXPECT_TRUE(heard(topic)) << topic;
  }
  // comment/3 differs from the command comment/3/set only in its last level. If a filter caught
  // it, the board would receive its own published state as input.
  for (const char* topic :
       {"signs/hall/b1/status", "signs/hall/b1/state", "signs/hall/b1/comment/3",
        "signs/hall/b1/comment_split/10", "signs/hall/b2/comment/3/set", "ledboard/b1/notify",
        "homeassistant/text/b1/comment1/config"}) {
    EXPECT_FALSE(heard(topic)) << topic;
  }
}

// Each configuration is JSON of Home Assistant's schema, with a unique id, the device and the
// availability topic; the commands it names are the board's own.
TEST(MqttDiscoveryTest, ThirtyFiveEntitiesOfOneDevice) {
  // The id has a dot on purpose: the node and the device identifier must turn it into an
  // underscore, while the board's own topics must keep it.
  const std::vector<RetainedMessage> configs = DiscoveryConfigs("ledboard", "shop.window", "1.0");
  ASSERT_EQ(configs.size(), 35u);
  std::set<QString> ids;
  std::map<std::string, int> components;
  for (const RetainedMessage& c : configs) {
    QJsonParseError error;
    const QJsonObject o =
        QJsonDocument::fromJson(QByteArray::fromStdString(c.payload), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << c.payload;
    // homeassistant/<component>/<node>/<object>/config, the node in Home Assistant's letters.
    const QStringList levels = QString::fromStdString(c.topic).split('/');
    // Asserted, not merely expected, because the lines below index up to levels[4].
    ASSERT_EQ(levels.size(), 5) << c.topic;
    EXPECT_EQ(levels[0], "homeassistant");
    EXPECT_EQ(levels[2], "shop_window");
    EXPECT_EQ(levels[4], "config");
    ++components[levels[1].toStdString()];
    // insert reports false in second when the id is already in the set, so a duplicate fails at
    // the entity that repeats it.
    EXPECT_TRUE(ids.insert(o["unique_id"].toString()).second) << c.payload;
    EXPECT_EQ(o["availability_topic"].toString(), "ledboard/shop.window/status");
    EXPECT_EQ(o["device"].toObject()["identifiers"].toArray().first().toString(),
              "ledboard_shop_window");
    const QString command = o["command_topic"].toString();
    // A sensor only reports, so the command checks below are skipped for it.
    if (levels[1] == "sensor") {
      EXPECT_EQ(o["state_topic"].toString(), "ledboard/shop.window/state");
      continue;
    }
    // Ties the discovery to the parser: a command topic that CommandOfTopic would not accept for
    // this id would give Home Assistant a control that does nothing.
    ASSERT_TRUE(CommandOfTopic(command.toStdString(), "ledboard", "shop.window")) << c.payload;
    if (levels[1] == "switch") {
      EXPECT_EQ(o["state_topic"].toString(), "ledboard/shop.window/state");
      EXPECT_EQ(o["value_template"].toString(), "{{ value_json.display }}");
    }
    if (levels[1] == "text") {
      EXPECT_EQ(o["max"].toInt(), 255);
      // A text entity's command topic has to be its state topic plus "/set", for example
      // ledboard/shop.window/comment/3 and ledboard/shop.window/comment/3/set.
      EXPECT_EQ(o["state_topic"].toString() + "/set", command);
    }
  }
  // The counts add up to the 35 above. Comparing whole maps also fails on a component type that is
  // not listed.
  EXPECT_EQ(components,
            (std::map<std::string, int>{
                {"text", 30}, {"notify", 1}, {"button", 2}, {"switch", 1}, {"sensor", 1}}));
}

}  // namespace
}  // namespace ledboard::testing
