#include "window/wayland_idle_inhibit.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <cstring>

#include "idle-inhibit-unstable-v1-client-protocol.h"

namespace ledboard {
namespace {

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  if (std::strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) != 0) return;
  *static_cast<wl_proxy**>(data) = static_cast<wl_proxy*>(
      wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1));
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

wl_display* QtDisplay() {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  return native != nullptr
             ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
             : nullptr;
}

}  // namespace

WaylandIdleInhibit::WaylandIdleInhibit(QWidget* board) : board_(board) {
  if (QGuiApplication::platformName() != "wayland" || board == nullptr) return;
  wl_display* display = QtDisplay();
  if (display == nullptr) return;
  // The manager is looked up on a queue of this object's own: Qt's thread that reads the
  // display never calls into it.
  queue_ = wl_display_create_queue(display);
  auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue_);
  wl_registry* registry = wl_display_get_registry(wrapped);
  wl_proxy_wrapper_destroy(wrapped);
  wl_registry_add_listener(registry, &kRegistryListener, &manager_);
  wl_display_roundtrip_queue(display, queue_);
  wl_registry_destroy(registry);
  if (manager_ == nullptr) return;
  if (QWindow* window = board->windowHandle()) window->installEventFilter(this);
  Inhibit();
}

WaylandIdleInhibit::~WaylandIdleInhibit() {
  Release();
  if (manager_ != nullptr) {
    zwp_idle_inhibit_manager_v1_destroy(reinterpret_cast<zwp_idle_inhibit_manager_v1*>(manager_));
  }
  if (wl_display* display = queue_ != nullptr ? QtDisplay() : nullptr) wl_display_flush(display);
  if (queue_ != nullptr) wl_event_queue_destroy(queue_);
}

void WaylandIdleInhibit::Hold(bool hold) {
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
    if (type == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) Release();
    if (type == QPlatformSurfaceEvent::SurfaceCreated && wanted_) Inhibit();
  }
  return false;
}

void WaylandIdleInhibit::Inhibit() {
  if (manager_ == nullptr || inhibitor_ != nullptr || board_.isNull()) return;
  QWindow* window = board_->windowHandle();
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  auto* surface = window != nullptr && native != nullptr
                      ? static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window))
                      : nullptr;
  if (surface == nullptr) return;
  inhibitor_ = reinterpret_cast<wl_proxy*>(zwp_idle_inhibit_manager_v1_create_inhibitor(
      reinterpret_cast<zwp_idle_inhibit_manager_v1*>(manager_), surface));
  wl_display_flush(QtDisplay());
}

void WaylandIdleInhibit::Release() {
  if (inhibitor_ == nullptr) return;
  zwp_idle_inhibitor_v1_destroy(reinterpret_cast<zwp_idle_inhibitor_v1*>(inhibitor_));
  inhibitor_ = nullptr;
  wl_display_flush(QtDisplay());
}

}  // namespace ledboard
