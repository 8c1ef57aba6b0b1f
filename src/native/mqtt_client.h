#pragma once

#include <atomic>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/threads.h"
#include "platform/window_services.h"
#include "platform/worker.h"

struct mosquitto;
struct mosquitto_message;

namespace ledboard {

struct MosquittoLibrary;

// How to reach the broker and what to leave there.
struct MqttOptions {
  std::string host;
  int port = 1883;
  bool tls = false;
  std::string caFile;  // TLS: the certificate authority's file; empty for the system's
  std::string username;
  std::string password;  // held only here and given only to the library
  std::string clientId;
  std::string willTopic;             // retained "offline" when the board goes without saying so
  std::vector<std::string> filters;  // subscribed to on every connection
};

// A client of an MQTT broker (libmosquitto) on a worker of its own: it connects, subscribes,
// and when the connection fails or is lost it tries again after 1, 2, 4, 8, 16, 32, then every
// 60 seconds, saying so once per change of its state. The board never waits for it.
//
// Threads: the owner (the GUI thread) starts, publishes and stops; the MQTT worker connects,
// reads and writes, and calls the callbacks.
class MqttClient {
 public:
  using OnConnected = std::function<void()>;
  using OnMessage = std::function<void(const std::string& topic, const std::string& payload)>;
  // line: what to tell the user; problem: whether it is a fault (lost, refused).
  using Say = std::function<void(const std::string& line, bool problem)>;

  MqttClient(MqttOptions options, ThreadStarter& threads, WindowServices& window, Clock& clock);
  ~MqttClient();
  MqttClient(const MqttClient&) = delete;
  MqttClient& operator=(const MqttClient&) = delete;

  void Start(OnConnected connected, OnMessage message, Say say);
  // Queues a message for the worker to send; dropped while there is no connection. QoS 0: the
  // connection's TCP is all the delivery it needs (the status, state and discovery are said
  // again on every connection), and no acknowledgement from the broker is left in flight
  // to hold the next command back (Nagle's wait against the board's delayed acknowledgement).
  void Publish(const std::string& topic, const std::string& payload, bool retained);
  // Sends what is queued, disconnects cleanly (no last will) and waits for the worker.
  void Stop();

 private:
  void Run(std::stop_token stop);
  void Tell(const std::string& line, bool problem);
  static void Connected(mosquitto*, void* self, int rc);
  static void Disconnected(mosquitto*, void* self, int rc);
  static void Message(mosquitto*, void* self, const mosquitto_message* message);

  const MqttOptions options_;
  Clock& clock_;
  const MosquittoLibrary* lib_ = nullptr;  // null when the library cannot be loaded
  std::string unusable_;                   // why it cannot
  mosquitto* client_ = nullptr;
  OnConnected connected_;
  OnMessage message_;
  Say say_;
  std::atomic<bool> stopping_{false};
  std::string lastLine_;       // MQTT worker: what was said last, so that a change is said once
  bool refused_ = false;       // MQTT worker: the last connection was refused by the broker
  bool connectedNow_ = false;  // MQTT worker: the connection that just ended was made
  Worker worker_;              // last: it ends before the rest goes
};

}  // namespace ledboard
