#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "control/board_state.h"
#include "control/control_core.h"

namespace ledboard {

// Tells the board's transports when its state has changed. The state is looked at whenever
// the panel paints (every change of what it shows repaints it), after every command (Check),
// and every few seconds for the rest (a click's pause), so an idle board does not wake for it.
//
// Threads: the GUI thread.
class StateWatch : public QObject {
 public:
  using Listener = std::function<void(const BoardState& now, const BoardState& before)>;

  StateWatch(ControlCore& control, QObject* panel);
  void OnChange(Listener listener) { listeners_.push_back(std::move(listener)); }
  // Looks now; listeners hear of a change.
  void Check();
  const BoardState& Last() const { return last_; }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ControlCore& control_;
  BoardState last_;
  std::vector<Listener> listeners_;
  QTimer poll_;
};

}  // namespace ledboard
