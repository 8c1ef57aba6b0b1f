#pragma once

#include <optional>
#include <string>

#include "control/mqtt_topics.h"
#include "platform/settings_store.h"

namespace ledboard {

// The board's MQTT client as configured: the [Mqtt] section of the settings (Url, Id, Prefix,
// Username, PasswordFile, CaFile), Url overridden by --mqtt. Off unless a URL is given.
struct MqttSetup {
  MqttEndpoint endpoint;
  std::string id;      // the board's topic level; the host name by default
  std::string prefix;  // "ledboard" by default
  std::string username;
  std::string password;  // read from PasswordFile; never printed
  std::string caFile;
};

// Nothing when MQTT is off, or (with why set) when the setup cannot be used.
std::optional<MqttSetup> ReadMqttSetup(SettingsStore& store, const std::string& urlFromCommandLine,
                                       std::string& why);

}  // namespace ledboard
