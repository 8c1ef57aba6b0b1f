/*
 * Builds the MQTT configuration from the settings, checking each part as it goes and stopping at
 * the first that cannot be used. An empty result without a URL leaves why untouched, so a caller
 * must pass it in empty to tell "off" from a failure.
 */
#include "mqtt/mqtt_setup.h"

#include <QFile>
#include <QSysInfo>

namespace ledboard {
namespace {

constexpr char kSection[] = "Mqtt";
// More than any password; a larger file is not a password file.
constexpr qint64 kMaxPasswordBytes = 4096;

}  // namespace

std::optional<MqttSetup> ReadMqttSetup(SettingsStore& store, const std::string& urlFromCommandLine,
                                       std::string& why) {
  const std::string url =
      urlFromCommandLine.empty() ? store.ReadString(kSection, "Url", "") : urlFromCommandLine;
  if (url.empty()) return std::nullopt;
  MqttSetup setup;
  const std::optional<MqttEndpoint> endpoint = ParseMqttUrl(url, why);
  if (!endpoint) return std::nullopt;
  setup.endpoint = *endpoint;
  setup.id = store.ReadString(kSection, "Id", "");
  if (setup.id.empty()) setup.id = QSysInfo::machineHostName().toStdString();
  setup.prefix = store.ReadString(kSection, "Prefix", "ledboard");
  // The host name taken as a default passes this check too. "all" is refused because it is the
  // level that addresses the whole group.
  if (!IsTopicLevel(setup.id) || setup.id == "all") {
    why = "the board's MQTT id '" + setup.id +
          "' cannot be a topic level (no /, + or #, and not \"all\")";
    return std::nullopt;
  }
  if (!IsTopicPrefix(setup.prefix)) {
    why = "the MQTT prefix '" + setup.prefix + "' is not a topic (no +, # or empty levels)";
    return std::nullopt;
  }
  setup.username = store.ReadString(kSection, "Username", "");
  setup.caFile = store.ReadString(kSection, "CaFile", "");
  const std::string passwordFile = store.ReadString(kSection, "PasswordFile", "");
  if (!passwordFile.empty()) {
    QFile file(QString::fromStdString(passwordFile));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPasswordBytes) {
      // A file that opened but is too large has no error set, which is how the two reasons are
      // told apart. 4096 bytes still pass, 4097 do not.
      why = "cannot read the MQTT password file " + passwordFile +
            (file.error() != QFile::NoError ? ": " + file.errorString().toStdString()
                                            : ": it is too large");
      return std::nullopt;
    }
    // Editors end a file with a line break that is not part of the password: "abc\r\n" gives
    // "abc". Blanks at the end are kept.
    QByteArray password = file.read(kMaxPasswordBytes);
    while (password.endsWith('\n') || password.endsWith('\r')) password.chop(1);
    setup.password = password.toStdString();
  }
  return setup;
}

}  // namespace ledboard
