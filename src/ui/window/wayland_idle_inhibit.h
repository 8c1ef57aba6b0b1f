#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

struct wl_event_queue;
struct wl_proxy;
struct wl_registry;

namespace ledboard {

// Holds off the compositor's idle (the screen blanking of swayidle, labwc's idle daemon and the
// like) on Wayland, through an idle inhibitor (zwp_idle_inhibit_manager_v1) on the board's own
// surface, which a compositor honours while that surface is shown. It is asked for again when
// the window gets a new surface (another output), and let go while the screen is switched off
// and when it goes. Elsewhere (X11, a compositor without the protocol) it does nothing.
//
// Threads: the GUI thread; the compositor's answer is read on a queue of its own, not Qt's.
class WaylandIdleInhibit : public QObject {
 public:
  explicit WaylandIdleInhibit(QWidget* board);
  ~WaylandIdleInhibit() override;
  WaylandIdleInhibit(const WaylandIdleInhibit&) = delete;
  WaylandIdleInhibit& operator=(const WaylandIdleInhibit&) = delete;

  // Whether to hold it (false while the screen is off).
  void Hold(bool hold);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Inhibit();
  void Release();

  QPointer<QWidget> board_;
  bool wanted_ = true;
  wl_event_queue* queue_ = nullptr;
  wl_proxy* manager_ = nullptr;
  wl_proxy* inhibitor_ = nullptr;
};

}  // namespace ledboard
