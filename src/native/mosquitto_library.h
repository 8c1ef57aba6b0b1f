#pragma once

#include <mosquitto.h>

#include <string>

namespace ledboard {

// libmosquitto, loaded when a board is first given a broker: the library and the TLS libraries
// it brings (some 2 MB of a board's memory) stay out of every board without MQTT. The
// functions the board uses, by their names in the library without "mosquitto_".
//
// Threads: loaded once, by whichever thread asks first; read by any after that.
struct MosquittoLibrary {
  decltype(&mosquitto_lib_init) lib_init;
  decltype(&mosquitto_new) make;
  decltype(&mosquitto_destroy) destroy;
  decltype(&mosquitto_threaded_set) threaded_set;
  decltype(&mosquitto_int_option) int_option;
  decltype(&mosquitto_connect_callback_set) connect_callback_set;
  decltype(&mosquitto_disconnect_callback_set) disconnect_callback_set;
  decltype(&mosquitto_message_callback_set) message_callback_set;
  decltype(&mosquitto_username_pw_set) username_pw_set;
  decltype(&mosquitto_tls_set) tls_set;
  decltype(&mosquitto_will_set) will_set;
  decltype(&mosquitto_publish) publish;
  decltype(&mosquitto_subscribe) subscribe;
  decltype(&mosquitto_connect_async) connect_async;
  decltype(&mosquitto_loop) loop;
  decltype(&mosquitto_disconnect) disconnect;
  decltype(&mosquitto_strerror) strerror;
  decltype(&mosquitto_connack_string) connack_string;
};

// The library, loaded (and initialised) on the first call; null, with the reason in *why, when
// it cannot be loaded.
const MosquittoLibrary* LoadMosquitto(std::string* why);

}  // namespace ledboard
