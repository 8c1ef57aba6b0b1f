#pragma once

#include <string>
#include <vector>

struct wl_display;
struct wl_interface;
struct wl_output;
struct wl_proxy;
struct wl_registry;

namespace ledboard {

// A Wayland connection of the board's own to the compositor of $WAYLAND_DISPLAY (beside Qt's,
// and for an X client of Xwayland too), with the compositor's outputs: their names and where
// they lie. It asks and waits for the compositor's answers; it ends with the object.
//
// Threads: the owner's.
class WaylandConnection {
 public:
  struct Output {
    wl_output* output = nullptr;
    std::string name;  // the compositor's (wl_output version 4: wlroots 0.15 and later)
    int x = 0;
    int y = 0;
  };

  WaylandConnection();
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  bool connected() const { return display_ != nullptr; }
  wl_display* display() const { return display_; }
  const std::vector<Output>& outputs() const { return outputs_; }
  // The global of that interface, bound, or nothing when the compositor has none.
  wl_proxy* Bind(const wl_interface& interface, unsigned version);

  struct Global {
    unsigned name;
    std::string interface;
    unsigned version;
  };

 private:
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  std::vector<Global> globals_;
  std::vector<Output> outputs_;
};

// The compositor's outputs, as WaylandConnection sees them; none without a compositor.
struct WaylandOutputPlace {
  std::string name;
  int x = 0;
  int y = 0;
};
std::vector<WaylandOutputPlace> ListWaylandOutputs();

}  // namespace ledboard
