#include "mqtt_client.h"

#include <mosquitto.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace ledboard {
namespace {

constexpr int kKeepAliveSeconds = 60;
// The loop's wait on the socket between two looks at the keep-alive; a publish or the end wakes
// it at once. Well under the keep-alive, so that pings go out in time; long enough that a board
// at rest seldom wakes for it.
constexpr int kLoopWaitMs = 10'000;
constexpr uint32_t kLongestWaitMs = 60'000;

std::string Where(const MqttOptions& o) {
  return std::string(o.tls ? "mqtts://" : "mqtt://") + o.host + ":" + std::to_string(o.port);
}

}  // namespace

MqttClient::MqttClient(MqttOptions options, ThreadStarter& threads, WindowServices& window,
                       Clock& clock)
    : options_(std::move(options)), clock_(clock), worker_(threads, window) {
  static std::once_flag once;
  std::call_once(once, [] { mosquitto_lib_init(); });
  client_ = mosquitto_new(options_.clientId.c_str(), true, this);
  if (client_ == nullptr) return;
  // The worker runs the loop; publishing from another thread only queues.
  mosquitto_threaded_set(client_, true);
  mosquitto_int_option(client_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
  // Small packets both ways (a command, its acknowledgement, the board's own publishes heard
  // back): without this, Nagle's wait meets the peer's delayed acknowledgement and a set can
  // take 40 ms longer.
  mosquitto_int_option(client_, MOSQ_OPT_TCP_NODELAY, 1);
  mosquitto_connect_callback_set(client_, &MqttClient::Connected);
  mosquitto_disconnect_callback_set(client_, &MqttClient::Disconnected);
  mosquitto_message_callback_set(client_, &MqttClient::Message);
}

MqttClient::~MqttClient() {
  Stop();
  if (client_ != nullptr) mosquitto_destroy(client_);
}

void MqttClient::Start(OnConnected connected, OnMessage message, Say say) {
  connected_ = std::move(connected);
  message_ = std::move(message);
  say_ = std::move(say);
  if (client_ == nullptr) {
    say_("MQTT: cannot make a client of the broker", true);
    return;
  }
  const char* user = options_.username.empty() ? nullptr : options_.username.c_str();
  const char* password = options_.password.empty() ? nullptr : options_.password.c_str();
  if (user != nullptr) mosquitto_username_pw_set(client_, user, password);
  if (options_.tls) {
    const int rc = options_.caFile.empty() ? mosquitto_tls_set(client_, nullptr, "/etc/ssl/certs",
                                                               nullptr, nullptr, nullptr)
                                           : mosquitto_tls_set(client_, options_.caFile.c_str(),
                                                               nullptr, nullptr, nullptr, nullptr);
    if (rc != MOSQ_ERR_SUCCESS) {
      say_("MQTT: cannot use the certificate authority " + options_.caFile + ": " +
               mosquitto_strerror(rc),
           true);
      return;
    }
  }
  mosquitto_will_set(client_, options_.willTopic.c_str(), 7, "offline", 1, true);
  worker_.Start([this](std::stop_token stop) { Run(stop); });
}

void MqttClient::Publish(const std::string& topic, const std::string& payload, bool retained) {
  if (client_ == nullptr) return;
  mosquitto_publish(client_, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                    payload.data(), 0, retained);
}

void MqttClient::Stop() {
  if (stopping_.exchange(true) || client_ == nullptr) {
    worker_.Join();
    return;
  }
  // Wakes the worker's wait on the socket; what was queued goes first.
  mosquitto_disconnect(client_);
  worker_.RequestStop();
  worker_.Join();
}

void MqttClient::Tell(const std::string& line, bool problem) {
  if (line == lastLine_) return;
  lastLine_ = line;
  say_(line, problem);
}

void MqttClient::Run(std::stop_token stop) {
  uint32_t waitMs = 1000;
  while (!stop.stop_requested() && !stopping_) {
    refused_ = false;
    int rc =
        mosquitto_connect_async(client_, options_.host.c_str(), options_.port, kKeepAliveSeconds);
    if (rc == MOSQ_ERR_SUCCESS) {
      // Until the connection ends: the loop waits on the socket, or until something is
      // published or the board ends.
      while (!stopping_ && rc == MOSQ_ERR_SUCCESS) rc = mosquitto_loop(client_, kLoopWaitMs, 1);
      if (stopping_) break;
    }
    const bool lost = std::exchange(connectedNow_, false);
    if (lost) waitMs = 1000;
    if (!refused_) {
      Tell("MQTT: " + std::string(lost ? "lost the connection to " : "cannot reach ") +
               Where(options_) + " (" + mosquitto_strerror(rc) +
               "); trying again, at least once a minute",
           true);
    }
    clock_.Sleep(waitMs, stop);
    waitMs = std::min(waitMs * 2, kLongestWaitMs);
  }
  // An orderly end: the queued messages and the disconnection go out, for a second at most.
  for (int i = 0; i < 10 && mosquitto_loop(client_, 100, 1) == MOSQ_ERR_SUCCESS; ++i) {
  }
}

void MqttClient::Connected(mosquitto* client, void* self, int rc) {
  auto* me = static_cast<MqttClient*>(self);
  if (rc != 0) {
    me->refused_ = true;
    me->Tell("MQTT: " + Where(me->options_) + " refused the board: " +
                 mosquitto_connack_string(rc) + "; trying again, at least once a minute",
             true);
    mosquitto_disconnect(client);
    return;
  }
  for (const std::string& filter : me->options_.filters) {
    mosquitto_subscribe(client, nullptr, filter.c_str(), 1);
  }
  me->connectedNow_ = true;
  me->Tell("MQTT: connected to " + Where(me->options_), false);
  me->connected_();
}

void MqttClient::Disconnected(mosquitto*, void*, int) {}

void MqttClient::Message(mosquitto*, void* self, const mosquitto_message* message) {
  auto* me = static_cast<MqttClient*>(self);
  const std::string payload(static_cast<const char*>(message->payload),
                            static_cast<std::size_t>(std::max(message->payloadlen, 0)));
  me->message_(message->topic, payload);
}

}  // namespace ledboard
