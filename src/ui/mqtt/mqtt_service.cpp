/*
 * Ties an MQTT client to the control core: incoming topics become commands, and the board's
 * status, state and message texts go out as retained messages. Start registers for state changes
 * and then starts the client, whose connection and message callbacks are queued on context_, so
 * that Handle and PublishPresence run on the GUI thread. Once Stop has set stopped_, calls still
 * waiting in the queue do nothing.
 */
#include "mqtt/mqtt_service.h"

#include <QMetaObject>
#include <cstdio>

namespace ledboard {
namespace {

// A topic named in a line is cut to this many bytes: it comes from outside.
constexpr std::size_t kTopicShown = 120;

}  // namespace

MqttService::MqttService(MqttSetup setup, ControlCore& control, StateWatch& watch,
                         RecordingJournal& journal, ThreadStarter& threads, WindowServices& window,
                         Clock& clock)
    : setup_(std::move(setup)), control_(control), watch_(watch), journal_(journal) {
  // The values come from setup_, because the parameter has already been moved from. Nothing
  // connects before Start.
  MqttOptions options;
  options.host = setup_.endpoint.host;
  options.port = setup_.endpoint.port;
  options.tls = setup_.endpoint.tls;
  options.caFile = setup_.caFile;
  options.username = setup_.username;
  options.password = setup_.password;
  // A broker drops an older connection when a new one brings the same client id, so each board on
  // a broker needs an id of its own.
  options.clientId = "ledboard-" + setup_.id;
  // The same topic that carries "online" and "offline", so a subscriber learns of a lost
  // connection where it learns of a clean stop.
  options.willTopic = StatusTopic(setup_.prefix, setup_.id);
  options.filters = CommandFilters(setup_.prefix, setup_.id);
  client_ = std::make_unique<MqttClient>(std::move(options), threads, window, clock);
}

MqttService::~MqttService() { Stop(); }

void MqttService::Start() {
  watch_.OnChange([this](const BoardState& now, const BoardState&) {
    if (!stopped_)
      client_->Publish(StateTopic(setup_.prefix, setup_.id), BoardStateJson(now), true);
  });
  client_->Start(
      [this] {
        QMetaObject::invokeMethod(
            &context_, [this] { PublishPresence(); }, Qt::QueuedConnection);
      },
      [this](const std::string& topic, const std::string& payload) {
        // Topic and payload are captured by value: the queued call runs after this callback has
        // returned, when the references may no longer hold.
        QMetaObject::invokeMethod(
            &context_, [this, topic, payload] { Handle(topic, payload); }, Qt::QueuedConnection);
      },
      [this](const std::string& line, bool problem) {
        if (problem) {
          journal_.Write(line);
        } else {
          std::fprintf(stderr, "ledboard: %s\n", line.c_str());
        }
      });
}

void MqttService::Stop() {
  // The destructor calls Stop too; the exchange lets only the first call through. "offline" must
  // go out before the disconnection, as a broker discards the will on a clean one.
  if (std::exchange(stopped_, true)) return;
  client_->Publish(StatusTopic(setup_.prefix, setup_.id), "offline", true);
  client_->Stop();
}

void MqttService::PublishPresence() {
  if (stopped_) return;
  client_->Publish(StatusTopic(setup_.prefix, setup_.id), "online", true);
  // Check runs before Last is read, so that the state sent is a fresh one. It is sent here even if
  // nothing has changed.
  watch_.Check();
  client_->Publish(StateTopic(setup_.prefix, setup_.id), BoardStateJson(watch_.Last()), true);
  PublishDiscovery();
}

void MqttService::PublishDiscovery() {
  for (const RetainedMessage& config :
       DiscoveryConfigs(setup_.prefix, setup_.id, LEDBOARD_VERSION)) {
    client_->Publish(config.topic, config.payload, true);
  }
}

void MqttService::Handle(const std::string& topic, const std::string& payload) {
  if (stopped_) return;
  if (topic == kHomeAssistantStatus) {
    // Home Assistant announces itself with "online" when it starts, and gets the configurations
    // again then. Its other payloads are ignored.
    if (payload == "online") PublishDiscovery();
    return;
  }
  const std::optional<MqttCommand> command = CommandOfTopic(topic, setup_.prefix, setup_.id);
  if (!command) {
    journal_.Write("MQTT: no command at the topic " + topic.substr(0, kTopicShown));
    // The line just written can be the state's last problem, so the state is checked although no
    // command ran.
    watch_.Check();
    return;
  }
  switch (command->verb) {
    case MqttCommand::Verb::kSet: {
      // The text it holds now, retained for whoever asks, once its file is written.
      MqttClient* client = client_.get();
      const std::string textTopic =
          MessageTopic(setup_.prefix, setup_.id, command->kind, static_cast<int>(command->number));
      // The answer comes on another thread, so it holds copies of the topic and text. A value in
      // why means failure, and the retained text then stays as it was.
      control_.SetMessage(command->kind, command->number, payload,
                          [client, textTopic, payload](const std::optional<std::string>& why) {
                            if (!why) client->Publish(textTopic, payload, true);
                          });
      break;
    }
    case MqttCommand::Verb::kNotify:
      control_.Notify(payload);
      break;
    case MqttCommand::Verb::kPause:
      control_.Pause();
      break;
    case MqttCommand::Verb::kResume:
      control_.Resume();
      break;
    case MqttCommand::Verb::kDisplay:
      // The match is exact: "ON" or "on " changes nothing and is written to the journal.
      if (payload == "on" || payload == "off") {
        control_.SwitchDisplay(payload == "on");
      } else {
        journal_.Write("MQTT: display takes on or off, not '" + payload.substr(0, kTopicShown) +
                       "'");
      }
      break;
  }
  watch_.Check();
}

}  // namespace ledboard
