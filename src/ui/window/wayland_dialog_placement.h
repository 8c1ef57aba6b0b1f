#pragma once

#include <QHash>
#include <QObject>
#include <QWindow>

struct wl_event_queue;
struct wl_proxy;

namespace ledboard {

// Tells a GNOME compositor (mutter) which of the board's windows are modal dialogs, so that it
// centres them over the window they belong to: xdg-shell says only that a dialog has a parent,
// and mutter places such a window as any other, from the top-left corner. GTK's own protocol
// (gtk_shell1, set_modal on the dialog's surface) says it, before the dialog's first frame.
// Elsewhere (X11, where the window manager sees the dialog's type; a compositor without the
// protocol) it does nothing.
//
// Threads: the GUI thread; the compositor's answers are read on a queue of its own, not Qt's.
class WaylandDialogPlacement : public QObject {
 public:
  WaylandDialogPlacement();
  ~WaylandDialogPlacement() override;
  WaylandDialogPlacement(const WaylandDialogPlacement&) = delete;
  WaylandDialogPlacement& operator=(const WaylandDialogPlacement&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Mark(QWindow* dialog);
  wl_event_queue* queue_ = nullptr;
  wl_proxy* shell_ = nullptr;            // gtk_shell1
  QHash<QWindow*, wl_proxy*> surfaces_;  // each dialog marked modal, and its gtk_surface1
};

}  // namespace ledboard
