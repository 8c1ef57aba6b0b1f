#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>
#include <optional>

#include "control/board_state.h"
#include "control/control_core.h"
#include "window/state_watch.h"

namespace ledboard {

// The board on the session bus: the object /org/kestrine/LedBoard1 with the interface
// org.kestrine.LedBoard1 under the name org.kestrine.LedBoard1, or, when another board holds
// that, org.kestrine.LedBoard1.instance<pid>. Its methods (SetMessage, Notify, Pause, Resume)
// only read their arguments and call the control core; a refusal is the D-Bus error
// org.kestrine.LedBoard1.Error.Refused with the core's reason. SetMessage answers once the
// file is written. The properties (Folder, Mode, CurrentMessage, Paused, LastProblem) are
// read-only, and StateChanged, with PropertiesChanged, says when the state has changed.
//
// The session bus lets only its own user's processes in: no check of the caller is needed.
//
// Threads: the GUI thread; a SetMessage answer is sent from the message writer's thread.
class BoardBusService : public QDBusVirtualObject {
 public:
  BoardBusService(ControlCore& control, StateWatch& watch, QString folder);
  ~BoardBusService() override;
  BoardBusService(const BoardBusService&) = delete;
  BoardBusService& operator=(const BoardBusService&) = delete;

  // Puts the object on the bus and asks for the name, without waiting for the answer. Returns
  // why it cannot (no session bus), and then the board runs without it.
  std::optional<QString> Start();

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  void RequestName(const QString& name, bool fallBack);
  void HandleProperties(const QDBusMessage& message);
  QVariant Property(const QString& name, const BoardState& state) const;
  void ReplyTo(const QDBusMessage& message, const std::optional<std::string>& refusal);
  // StateChanged and PropertiesChanged.
  void SayChanged(const BoardState& now, const BoardState& before);

  ControlCore& control_;
  StateWatch& watch_;
  const QString folder_;
  QDBusConnection connection_;
  bool registered_ = false;
};

}  // namespace ledboard
