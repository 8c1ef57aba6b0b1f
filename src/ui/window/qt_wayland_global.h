#pragma once

#include <cstdint>

struct wl_display;
struct wl_event_queue;
struct wl_interface;
struct wl_proxy;
struct wl_surface;
class QWindow;

namespace ledboard {

// Qt's own Wayland connection; null unless Qt's platform is Wayland.
wl_display* QtWaylandDisplay();
// The surface of a window of Qt's; null when it has none (not shown, or not on Wayland).
wl_surface* QtWaylandSurface(QWindow* window);

// A global of the compositor's (a protocol's manager), bound on an event queue of the caller's
// own on Qt's connection, so that Qt's thread that reads the display never calls into the
// caller. The queue is null when there is no Wayland connection, the global when the
// compositor has none of that interface; the caller destroys both.
//
// Threads: the GUI thread.
struct OwnQueueGlobal {
  wl_event_queue* queue = nullptr;
  wl_proxy* global = nullptr;
};
OwnQueueGlobal BindOnOwnQueue(const wl_interface& interface, uint32_t version);

}  // namespace ledboard
