#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledboard {

// Where a board's broker is: mqtt://host[:port] (1883) or mqtts://host[:port] (8883, TLS).
struct MqttEndpoint {
  std::string host;
  int port = 1883;
  bool tls = false;
};
// Nothing, and why in error, for anything else.
std::optional<MqttEndpoint> ParseMqttUrl(std::string_view url, std::string& error);

// Whether text can stand as one level of a topic: not empty, no "/", "+", "#" or NUL.
bool IsTopicLevel(std::string_view text);
// Whether text can be the board's prefix: topic levels joined by "/".
bool IsTopicPrefix(std::string_view text);

// A command that arrived on a topic of the board (PREFIX/ID/…) or of every board
// (PREFIX/all/…): "comment/N/set", "headline/N/set", "comment_split/N/set", "notify", "pause",
// "resume", "display" (payload on or off). The number is taken as it stands (the control core
// refuses one out of range).
struct MqttCommand {
  enum class Verb { kSet, kNotify, kPause, kResume, kDisplay };
  Verb verb = Verb::kSet;
  std::string kind;    // kSet: "comment", "headline" or "comment_split"
  int64_t number = 0;  // kSet
};
// Nothing for a topic that names no command of this board (another board's, or none at all).
std::optional<MqttCommand> CommandOfTopic(std::string_view topic, std::string_view prefix,
                                          std::string_view id);

// PREFIX/ID/status: "online" or "offline", retained (the last will says "offline").
std::string StatusTopic(std::string_view prefix, std::string_view id);
// PREFIX/ID/state: the state as JSON, retained.
std::string StateTopic(std::string_view prefix, std::string_view id);
// PREFIX/ID/KIND/N: the text of a message, retained after each set.
std::string MessageTopic(std::string_view prefix, std::string_view id, std::string_view kind,
                         int number);
// The filters the board subscribes to: its commands, anything of three levels or more under its
// own prefix and anything under the group's, so that a command it does not know is told, not
// lost; and Home Assistant's status. What the board publishes itself (PREFIX/ID/status,
// PREFIX/ID/state, PREFIX/ID/KIND/N) matches none: hearing its own publishes back would keep
// small packets in flight from the broker, and Nagle's wait on the broker's side would hold the
// next command back for the board's delayed acknowledgement.
std::vector<std::string> CommandFilters(std::string_view prefix, std::string_view id);

// Home Assistant's MQTT discovery: the topic it announces itself on, and what it says there.
inline constexpr char kHomeAssistantStatus[] = "homeassistant/status";
// What Home Assistant can show of a text entity; past it the entity shows the first this many
// characters, while the board shows the whole text.
inline constexpr int kHomeAssistantTextMax = 255;
struct RetainedMessage {
  std::string topic;
  std::string payload;
};
// The retained configurations of the board's entities, one device: a text entity for each of
// the 30 messages, a notify entity, pause and resume buttons, a switch of the display's power,
// and a sensor of the message on show, each available while PREFIX/ID/status says "online".
std::vector<RetainedMessage> DiscoveryConfigs(std::string_view prefix, std::string_view id,
                                              std::string_view version);

}  // namespace ledboard
