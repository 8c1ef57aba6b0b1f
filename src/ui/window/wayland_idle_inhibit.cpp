/*
 * Binds the compositor's idle inhibit manager on an event queue of its own, then keeps at most one
 * inhibitor alive as the caller's wish and the window's surface come and go. The constructor asks
 * for one at once; later Hold and the event filter on the window both lead to Inhibit or Release.
 * These two test inhibitor_ first, so repeated calls change nothing.
 */
#include "window/wayland_idle_inhibit.h"

#include <wayland-client.h>
#include <QEvent>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "window/qt_wayland_global.h"

namespace ledboard {

WaylandIdleInhibit::WaylandIdleInhibit(QWidget* board) : board_(board) {
  if (board == nullptr) return;
  const OwnQueueGlobal bound = BindOnOwnQueue(zwp_idle_inhibit_manager_v1_interface, 1);
  queue_ = bound.queue;
  manager_ = bound.global;
  if (manager_ == nullptr) return;
  if (QWindow* window = board->windowHandle()) window->installEventFilter(this);
  Inhibit();
}

WaylandIdleInhibit::~WaylandIdleInhibit() {
  Release();
  if (manager_ != nullptr) {
    zwp_idle_inhibit_manager_v1_destroy(reinterpret_cast<zwp_idle_inhibit_manager_v1*>(manager_));
  }
  // The queue goes last, since proxies attached to a queue must be destroyed before it; the flush
  // sends out the destroy requests still buffered.
  if (queue_ != nullptr) {
    if (wl_display* display = QtWaylandDisplay()) wl_display_flush(display);
    wl_event_queue_destroy(queue_);
  }
}

void WaylandIdleInhibit::Hold(bool hold) {
  // Kept even if Inhibit finds no surface now, so that SurfaceCreated can ask later.
  wanted_ = hold;
  if (hold) {
    Inhibit();
  } else {
    Release();
  }
}

bool WaylandIdleInhibit::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::PlatformSurface) {
    // A surface made anew (the window moved to another output) needs an inhibitor of its own.
    const auto type = static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType();
    // The inhibitor belongs to this surface, so it goes first; wanted_ stays as it was.
    if (type == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) Release();
    if (type == QPlatformSurfaceEvent::SurfaceCreated && wanted_) Inhibit();
  }
  return false;
}

void WaylandIdleInhibit::Inhibit() {
  if (manager_ == nullptr || inhibitor_ != nullptr || board_.isNull()) return;
  wl_surface* surface = QtWaylandSurface(board_->windowHandle());
  if (surface == nullptr) return;
  inhibitor_ = reinterpret_cast<wl_proxy*>(zwp_idle_inhibit_manager_v1_create_inhibitor(
      reinterpret_cast<zwp_idle_inhibit_manager_v1*>(manager_), surface));
  wl_display_flush(QtWaylandDisplay());
}

void WaylandIdleInhibit::Release() {
  if (inhibitor_ == nullptr) return;
  zwp_idle_inhibitor_v1_destroy(reinterpret_cast<zwp_idle_inhibitor_v1*>(inhibitor_));
  inhibitor_ = nullptr;
  wl_display_flush(QtWaylandDisplay());
}

}  // namespace ledboard
