#pragma once

#include <QDBusConnection>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "control/board_state.h"

namespace ledboard {

// The command line's side of the board's bus interface: finds the running board and calls it.
// It connects only to a session bus that is there, and never starts one.
//
// Threads: the thread of the command (the only one).
class BoardBusClient {
 public:
  BoardBusClient();

  // The bus name of the board that serves the folder (the same folder, however it is named),
  // or without a folder org.kestrine.LedBoard1 when a board holds it, else the only board.
  std::optional<QString> FindBoard(const std::optional<QString>& folder);

  struct Answer {
    bool done = false;
    bool refused = false;  // the board refused the command; error says why
    QString error;
  };
  Answer Call(const QString& service, const QString& method, const QList<QVariant>& arguments);
  // The board's state from its properties; nothing (and why) when it cannot be read.
  std::optional<BoardState> State(const QString& service, QString* why);

 private:
  std::optional<QVariant> Property(const QString& service, const QString& name, QString* why);

  std::optional<QDBusConnection> connection_;
};

}  // namespace ledboard
