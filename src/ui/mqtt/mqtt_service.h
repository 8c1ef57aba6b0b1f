#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "control/control_core.h"
#include "control/recording_journal.h"
#include "mqtt/mqtt_setup.h"
#include "mqtt_client.h"
#include "window/state_watch.h"

namespace ledboard {

// The board on an MQTT broker: commands from the board's topics and the group's (PREFIX/ID/…,
// PREFIX/all/…) go to the control core, and the board keeps its status, its state and each
// message's text retained there, with Home Assistant's discovery configurations. Only the 30
// messages and the four commands can be reached: topics name them, payloads are only texts.
// What the core refuses, and a topic that names no command, is a line on stderr and the state's
// last problem.
//
// Threads: the GUI thread; the client's callbacks come on the MQTT worker and are handed to the
// GUI thread; a set's answer comes on the message writer's thread.
class MqttService {
 public:
  MqttService(MqttSetup setup, ControlCore& control, StateWatch& watch, RecordingJournal& journal,
              ThreadStarter& threads, WindowServices& window, Clock& clock);
  ~MqttService();
  MqttService(const MqttService&) = delete;
  MqttService& operator=(const MqttService&) = delete;

  void Start();
  // "offline" retained, then a clean disconnection.
  void Stop();

 private:
  void Handle(const std::string& topic, const std::string& payload);
  void PublishPresence();
  void PublishDiscovery();

  const MqttSetup setup_;
  ControlCore& control_;
  StateWatch& watch_;
  RecordingJournal& journal_;
  QObject context_;  // queued calls to the GUI thread die with it
  std::unique_ptr<MqttClient> client_;
  bool stopped_ = false;
};

}  // namespace ledboard
