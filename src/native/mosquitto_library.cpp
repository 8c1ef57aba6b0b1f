/*
 * Resolves libmosquitto's functions at run time into a table of pointers. The first LoadMosquitto
 * call runs Load, which opens the library and has Find fill the table entry by entry. The outcome
 * is kept either way: a failed load is not tried again, and later callers get the same reason.
 */
#include "mosquitto_library.h"

#include <dlfcn.h>

namespace ledboard {
namespace {

constexpr const char* kSoname = "libmosquitto.so.1";

// F is deduced from the table's field, so the cast takes its signature from mosquitto.h; dlsym
// checks no types, so name and field must be paired correctly by hand.
template <typename F>
bool Find(void* handle, const char* name, F* function, std::string* why) {
  *function = reinterpret_cast<F>(dlsym(handle, name));
  if (*function == nullptr) *why = std::string(kSoname) + " has no " + name;
  return *function != nullptr;
}

struct Loaded {
  MosquittoLibrary library{};
  std::string why;  // empty once loaded
};

Loaded Load() {
  Loaded l;
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = dlerror();
    l.why = error != nullptr ? error : std::string("cannot load ") + kSoname;
    return l;
  }
  MosquittoLibrary& m = l.library;
  std::string& why = l.why;
  // Stops at the first name not found, so why tells of that one, and the entries after it stay
  // null.
  const bool all =
      Find(handle, "mosquitto_lib_init", &m.lib_init, &why) &&
      Find(handle, "mosquitto_new", &m.make, &why) &&
      Find(handle, "mosquitto_destroy", &m.destroy, &why) &&
      Find(handle, "mosquitto_threaded_set", &m.threaded_set, &why) &&
      Find(handle, "mosquitto_int_option", &m.int_option, &why) &&
      Find(handle, "mosquitto_connect_callback_set", &m.connect_callback_set, &why) &&
      Find(handle, "mosquitto_disconnect_callback_set", &m.disconnect_callback_set, &why) &&
      Find(handle, "mosquitto_message_callback_set", &m.message_callback_set, &why) &&
      Find(handle, "mosquitto_username_pw_set", &m.username_pw_set, &why) &&
      Find(handle, "mosquitto_tls_set", &m.tls_set, &why) &&
      Find(handle, "mosquitto_will_set", &m.will_set, &why) &&
      Find(handle, "mosquitto_publish", &m.publish, &why) &&
      Find(handle, "mosquitto_subscribe", &m.subscribe, &why) &&
      Find(handle, "mosquitto_connect_async", &m.connect_async, &why) &&
      Find(handle, "mosquitto_loop", &m.loop, &why) &&
      Find(handle, "mosquitto_disconnect", &m.disconnect, &why) &&
      Find(handle, "mosquitto_strerror", &m.strerror, &why) &&
      Find(handle, "mosquitto_connack_string", &m.connack_string, &why);
  // The library stays loaded for the rest of the run, as a linked one would.
  if (all) m.lib_init();
  return l;
}

}  // namespace

const MosquittoLibrary* LoadMosquitto(std::string* why) {
  // Concurrent first callers wait here for a single Load, so lib_init runs at most once.
  static const Loaded loaded = Load();
  // The reason doubles as the failure flag: every failing path in Load must leave it non-empty.
  if (!loaded.why.empty()) {
    *why = loaded.why;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace ledboard
