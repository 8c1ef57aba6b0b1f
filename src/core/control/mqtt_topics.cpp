/*
 * Maps a board's commands and state to the MQTT topics that carry them. Topics have the form
 * prefix/id/..., with "all" in place of the id to address the boards that share a prefix.
 * CommandFilters gives the subscriptions, CommandOfTopic turns an arriving topic into a command,
 * and the other topic functions name where status, state and messages are reported.
 * DiscoveryConfigs describes the same topics to Home Assistant, so a command's topic name must
 * change in the parser, the filters and the configs together. The functions keep no state, and
 * payloads are not looked at here.
 */
#include "control/mqtt_topics.h"

#include <charconv>

#include "control/board_state.h"

namespace ledboard {
namespace {

// The same names that MessageKindNamed accepts. Their order must match the names table in
// DiscoveryConfigs, which is read with the same index.
constexpr const char* kKinds[] = {"comment", "headline", "comment_split"};

std::vector<std::string_view> Levels(std::string_view topic) {
  std::vector<std::string_view> levels;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = topic.find('/', start);
    // After the last slash, slash is npos and the huge count is cut to the end of the topic. Empty
    // levels are kept: "a//b" gives "a", "" and "b", and an empty topic gives one empty level. The
    // views point into the topic's characters, which must outlive them.
    levels.push_back(topic.substr(start, slash - start));
    if (slash == std::string_view::npos) return levels;
    start = slash + 1;
  }
}

// Home Assistant's ids: letters, digits, "_" and "-"; anything else becomes "_".
std::string NodeId(std::string_view id) {
  std::string out;
  // Works byte by byte, so one non-ASCII character in UTF-8 becomes several underscores: "é" gives
  // "__".
  for (const char c : id) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-';
    out += plain ? c : '_';
  }
  return out;
}

std::string Base(std::string_view prefix, std::string_view id) {
  return std::string(prefix) + "/" + std::string(id);
}

}  // namespace

std::optional<MqttEndpoint> ParseMqttUrl(std::string_view url, std::string& error) {
  MqttEndpoint endpoint;
  std::string_view rest;
  if (url.rfind("mqtt://", 0) == 0) {
    rest = url.substr(7);
  } else if (url.rfind("mqtts://", 0) == 0) {
    rest = url.substr(8);
    endpoint.tls = true;
    // Set before the port is parsed, so that a port in the address still wins.
    endpoint.port = 8883;
  } else {
    error = "the broker's address is mqtt://host[:port] or mqtts://host[:port], not '" +
            std::string(url) + "'";
    return std::nullopt;
  }
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  std::string_view host = rest;
  const std::size_t colon = rest.rfind(':');
  // An IPv6 address stands in brackets: [::1]:1883.
  const bool bracketed = !rest.empty() && rest.front() == '[';
  // With brackets, the last colon starts a port if it comes after the "]". In "[::1]" that colon
  // is at 3 and the bracket at 4, so there is no port; in "[::1]:1883" the bracket at 4 comes
  // before the colon at 5.
  if (colon != std::string_view::npos && (!bracketed || rest.find(']') < colon)) {
    host = rest.substr(0, colon);
    const std::string_view port = rest.substr(colon + 1);
    int value = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // from_chars stops at the first character that is not a digit, so the end test is what refuses
    // "1883x"; an empty port fails with an error code.
    if (ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) {
      error = "the broker's port is 1 to 65535, not '" + std::string(port) + "'";
      return std::nullopt;
    }
    endpoint.port = value;
  }
  if (bracketed && host.size() > 2 && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host.empty() || host.find_first_of("/@ ") != std::string_view::npos) {
    error = "no broker host in '" + std::string(url) + "'";
    return std::nullopt;
  }
  endpoint.host = std::string(host);
  return endpoint;
}

bool IsTopicLevel(std::string_view text) {
  // The length of 4 is given because the set itself holds a NUL, where a plain literal would end.
  // "/" separates levels, and "+" and "#" are MQTT's wildcards.
  return !text.empty() &&
         text.find_first_of(std::string_view("/+#\0", 4)) == std::string_view::npos;
}

bool IsTopicPrefix(std::string_view text) {
  for (std::string_view level : Levels(text)) {
    if (!IsTopicLevel(level)) return false;
  }
  return true;
}

std::optional<MqttCommand> CommandOfTopic(std::string_view topic, std::string_view prefix,
                                          std::string_view id) {
  // The trailing slash keeps board "a" from taking the topics of board "ab".
  const std::string own = Base(prefix, id) + "/";
  const std::string all = Base(prefix, "all") + "/";
  std::string_view rest;
  if (topic.rfind(own, 0) == 0) {
    rest = topic.substr(own.size());
  } else if (topic.rfind(all, 0) == 0) {
    rest = topic.substr(all.size());
  } else {
    return std::nullopt;
  }
  MqttCommand command;
  if (rest == "notify") {
    command.verb = MqttCommand::Verb::kNotify;
    return command;
  }
  if (rest == "display") {
    command.verb = MqttCommand::Verb::kDisplay;
    return command;
  }
  if (rest == "pause" || rest == "resume") {
    command.verb = rest == "pause" ? MqttCommand::Verb::kPause : MqttCommand::Verb::kResume;
    return command;
  }
  const std::vector<std::string_view> levels = Levels(rest);
  if (levels.size() != 3 || levels[2] != "set") return std::nullopt;
  bool known = false;
  for (const char* kind : kKinds) known = known || levels[0] == kind;
  if (!known) return std::nullopt;
  const std::string_view n = levels[1];
  int64_t number = 0;
  const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), number);
  if (ec != std::errc() || end != n.data() + n.size()) return std::nullopt;
  command.kind = std::string(levels[0]);
  // The range is not checked here: "comment/11/set" gives 11, and the rule of 1 to 10 is in
  // MessageWriter::Prepare.
  command.number = number;
  return command;
}

std::string StatusTopic(std::string_view prefix, std::string_view id) {
  return Base(prefix, id) + "/status";
}

std::string StateTopic(std::string_view prefix, std::string_view id) {
  return Base(prefix, id) + "/state";
}

std::string MessageTopic(std::string_view prefix, std::string_view id, std::string_view kind,
                         int number) {
  return Base(prefix, id) + "/" + std::string(kind) + "/" + std::to_string(number);
}

std::vector<std::string> CommandFilters(std::string_view prefix, std::string_view id) {
  const std::string own = Base(prefix, id);
  // In MQTT "#" also matches the level before it, so "/+/+/+/#" takes comment/3/set but not
  // comment/3, the topic where that message's own state is reported.
  return {own + "/notify",     own + "/pause",   own + "/resume",
          own + "/display",    own + "/+/+/+/#", Base(prefix, "all") + "/#",
          kHomeAssistantStatus};
}

std::vector<RetainedMessage> DiscoveryConfigs(std::string_view prefix, std::string_view id,
                                              std::string_view version) {
  const std::string node = NodeId(id);
  const std::string base = Base(prefix, id);
  // Opens with a comma and ends by closing both the device object and the whole config, so it must
  // come last in the string that config builds.
  const std::string common =
      ",\"availability_topic\":" + JsonQuoted(StatusTopic(prefix, id)) +
      ",\"device\":{\"identifiers\":[" + JsonQuoted("ledboard_" + node) +
      "],\"name\":" + JsonQuoted("ledboard " + std::string(id)) +
      ",\"manufacturer\":\"Kestrine\",\"model\":\"ledboard\",\"sw_version\":" +
      JsonQuoted(std::string(version)) + "}}";
  auto config = [&](const std::string& component, const std::string& object,
                    const std::string& name, const std::string& fields) {
    return RetainedMessage{"homeassistant/" + component + "/" + node + "/" + object + "/config",
                           "{\"name\":" + JsonQuoted(name) +
                               ",\"unique_id\":" + JsonQuoted("ledboard_" + node + "_" + object) +
                               "," + fields + common};
  };
  std::vector<RetainedMessage> configs;
  const char* const names[] = {"Message", "Headline", "Lower row"};
  for (int k = 0; k < 3; ++k) {
    for (int n = 1; n <= 10; ++n) {
      const std::string object = kKinds[k] + std::to_string(n);
      const std::string topic = MessageTopic(prefix, id, kKinds[k], n);
      configs.push_back(
          config("text", object, std::string(names[k]) + " " + std::to_string(n),
                 "\"command_topic\":" + JsonQuoted(topic + "/set") +
                     ",\"state_topic\":" + JsonQuoted(topic) +
                     ",\"max\":" + std::to_string(kHomeAssistantTextMax) + ",\"value_template\":" +
                     JsonQuoted("{{ value[:" + std::to_string(kHomeAssistantTextMax) + "] }}")));
    }
  }
  configs.push_back(
      config("notify", "notice", "Notice", "\"command_topic\":" + JsonQuoted(base + "/notify")));
  configs.push_back(
      config("button", "pause", "Pause", "\"command_topic\":" + JsonQuoted(base + "/pause")));
  configs.push_back(
      config("button", "resume", "Resume", "\"command_topic\":" + JsonQuoted(base + "/resume")));
  // The switch and the sensor after it pick "display" and "message" out of the state's JSON, so
  // those keys in BoardStateJson must keep their names.
  configs.push_back(
      config("switch", "display", "Display",
             "\"command_topic\":" + JsonQuoted(base + "/display") +
                 ",\"payload_on\":\"on\",\"payload_off\":\"off\",\"state_topic\":" +
                 JsonQuoted(StateTopic(prefix, id)) +
                 ",\"value_template\":\"{{ value_json.display }}\",\"state_on\":\"on\","
                 "\"state_off\":\"off\""));
  configs.push_back(config("sensor", "message", "Message on show",
                           "\"state_topic\":" + JsonQuoted(StateTopic(prefix, id)) +
                               ",\"value_template\":\"{{ value_json.message }}\""));
  return configs;
}

}  // namespace ledboard
