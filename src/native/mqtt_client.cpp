#include "mqtt_client.h"

#include <mosquitto.h>

#include "mosquitto_library.h"

#include <algorithm>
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
  lib_ = LoadMosquitto(&unusable_);
  if (lib_ == nullptr) return;
  client_ = lib_->make(options_.clientId.c_str(), true, this);
  if (client_ == nullptr) return;
  // The worker runs the loop; publishing from another thread only queues.
  lib_->threaded_set(client_, true);
  lib_->int_option(client_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
  // Small packets both ways (a command, its acknowledgement, the board's own publishes heard
  // back): without this, Nagle's wait meets the peer's delayed acknowledgement and a set can
  // take 40 ms longer.
  lib_->int_option(client_, MOSQ_OPT_TCP_NODELAY, 1);
  lib_->connect_callback_set(client_, &MqttClient::Connected);
  lib_->disconnect_callback_set(client_, &MqttClient::Disconnected);
  lib_->message_callback_set(client_, &MqttClient::Message);
}

MqttClient::~MqttClient() {
  Stop();
  if (client_ != nullptr) lib_->destroy(client_);
}

void MqttClient::Start(OnConnected connected, OnMessage message, Say say) {
  connected_ = std::move(connected);
  message_ = std::move(message);
  say_ = std::move(say);
  if (lib_ == nullptr) {
    say_("MQTT: cannot load the MQTT library: " + unusable_, true);
    return;
  }
  if (client_ == nullptr) {
    say_("MQTT: cannot make a client of the broker", true);
    return;
  }
  const char* user = options_.username.empty() ? nullptr : options_.username.c_str();
  const char* password = options_.password.empty() ? nullptr : options_.password.c_str();
  if (user != nullptr) lib_->username_pw_set(client_, user, password);
  if (options_.tls) {
    const int rc =
        options_.caFile.empty()
            ? lib_->tls_set(client_, nullptr, "/etc/ssl/certs", nullptr, nullptr, nullptr)
            : lib_->tls_set(client_, options_.caFile.c_str(), nullptr, nullptr, nullptr, nullptr);
    if (rc != MOSQ_ERR_SUCCESS) {
      say_("MQTT: cannot use the certificate authority " + options_.caFile + ": " +
               lib_->strerror(rc),
           true);
      return;
    }
  }
  lib_->will_set(client_, options_.willTopic.c_str(), 7, "offline", 1, true);
  worker_.Start([this](std::stop_token stop) { Run(stop); });
}

void MqttClient::Publish(const std::string& topic, const std::string& payload, bool retained) {
  if (client_ == nullptr) return;
  lib_->publish(client_, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(),
                0, retained);
}

void MqttClient::Stop() {
  if (stopping_.exchange(true) || client_ == nullptr) {
    worker_.Join();
    return;
  }
  // Wakes the worker's wait on the socket; what was queued goes first.
  lib_->disconnect(client_);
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
    int rc = lib_->connect_async(client_, options_.host.c_str(), options_.port, kKeepAliveSeconds);
    if (rc == MOSQ_ERR_SUCCESS) {
      // Until the connection ends: the loop waits on the socket, or until something is
      // published or the board ends.
      while (!stopping_ && rc == MOSQ_ERR_SUCCESS) rc = lib_->loop(client_, kLoopWaitMs, 1);
      if (stopping_) break;
    }
    const bool lost = std::exchange(connectedNow_, false);
    if (lost) waitMs = 1000;
    if (!refused_) {
      Tell("MQTT: " + std::string(lost ? "lost the connection to " : "cannot reach ") +
               Where(options_) + " (" + lib_->strerror(rc) +
               "); trying again, at least once a minute",
           true);
    }
    clock_.Sleep(waitMs, stop);
    waitMs = std::min(waitMs * 2, kLongestWaitMs);
  }
  // An orderly end: the queued messages and the disconnection go out, for a second at most.
  for (int i = 0; i < 10 && lib_->loop(client_, 100, 1) == MOSQ_ERR_SUCCESS; ++i) {
  }
}

void MqttClient::Connected(mosquitto* client, void* self, int rc) {
  auto* me = static_cast<MqttClient*>(self);
  if (rc != 0) {
    me->refused_ = true;
    me->Tell("MQTT: " + Where(me->options_) + " refused the board: " +
                 me->lib_->connack_string(rc) + "; trying again, at least once a minute",
             true);
    me->lib_->disconnect(client);
    return;
  }
  for (const std::string& filter : me->options_.filters) {
    me->lib_->subscribe(client, nullptr, filter.c_str(), 1);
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
