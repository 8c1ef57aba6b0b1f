/*
 * Finds a running board among the names on the session bus and makes blocking calls to it.
 * FindBoard yields a service name, which the caller then hands to Call for commands or to State
 * for the properties. The connection is made once, in the constructor; without it, each of these
 * returns at once with nothing or an error.
 */
#include "bus/board_bus_client.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFileInfo>

#include "bus/board_bus_names.h"
#include "bus/session_bus_address.h"

namespace ledboard {
namespace {

// Long enough for a board whose disk is slow; a stopped one must not hold the command for ever.
constexpr int kCallTimeoutMs = 10'000;

// Resolves links and relative parts so that two spellings of one folder compare equal.
// canonicalFilePath is empty for a path that does not exist; the text is then compared as given.
QString Canonical(const QString& folder) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  return canonical.isEmpty() ? folder : canonical;
}

// Accepts kService itself and names such as kService + ".instance4711". Unique names like ":1.42",
// which the bus lists too, fall out here.
bool IsBoardName(const QString& name) {
  return name == bus::kService || name.startsWith(QString(bus::kService) + bus::kInstance);
}

}  // namespace

BoardBusClient::BoardBusClient() {
  // Checked before Qt is asked for the bus, so that no connection is tried without an address.
  if (SessionBusAddress().isEmpty()) return;
  QDBusConnection connection = QDBusConnection::sessionBus();
  if (connection.isConnected()) connection_ = connection;
}

std::optional<QString> BoardBusClient::FindBoard(const std::optional<QString>& folder) {
  if (!connection_) return std::nullopt;
  const QDBusReply<QStringList> names = connection_->interface()->registeredServiceNames();
  if (!names.isValid()) return std::nullopt;
  QStringList boards;
  for (const QString& name : names.value()) {
    if (IsBoardName(name)) boards << name;
  }
  // kService is a prefix of every instance name, so it sorts before them and first() below finds
  // it when it is there.
  boards.sort();  // the main name first
  if (!folder) {
    // Two instances without the main name are ambiguous and give nothing; one instance alone is
    // taken.
    if (boards.size() == 1 || boards.contains(bus::kService)) return boards.first();
    return std::nullopt;
  }
  const QString wanted = Canonical(*folder);
  for (const QString& board : boards) {
    QString why;
    // A board that does not answer is passed over, after at most kCallTimeoutMs, and the next one
    // is asked.
    const std::optional<QVariant> served = Property(board, "Folder", &why);
    if (served && Canonical(served->toString()) == wanted) return board;
  }
  return std::nullopt;
}

BoardBusClient::Answer BoardBusClient::Call(const QString& service, const QString& method,
                                            const QList<QVariant>& arguments) {
  Answer answer;
  if (!connection_) {
    answer.error = "no session bus";
    return answer;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(service, bus::kPath, bus::kInterface, method);
  call.setArguments(arguments);
  const QDBusMessage reply = connection_->call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() == QDBusMessage::ReplyMessage) {
    answer.done = true;
  } else {
    // Only kRefused marks a refusal by the board; a time-out or a vanished service also ends up
    // here, with refused left false.
    answer.refused = reply.errorName() == bus::kRefused;
    answer.error = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
  }
  return answer;
}

// Needs connection_ to be set; FindBoard and State check it before they call.
std::optional<QVariant> BoardBusClient::Property(const QString& service, const QString& name,
                                                 QString* why) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(service, bus::kPath, "org.freedesktop.DBus.Properties", "Get");
  call << QString(bus::kInterface) << name;
  const QDBusMessage reply = connection_->call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    *why = reply.errorMessage();
    return std::nullopt;
  }
  // Get returns its value wrapped in a D-Bus variant, which is taken off here.
  return reply.arguments().first().value<QDBusVariant>().variant();
}

std::optional<BoardState> BoardBusClient::State(const QString& service, QString* why) {
  if (!connection_) return std::nullopt;
  BoardState state;
  // The order is that of the values[] indexes read below.
  const char* const names[] = {"Mode", "CurrentMessage", "Paused", "LastProblem"};
  QVariant values[4];
  for (int i = 0; i < 4; ++i) {
    const std::optional<QVariant> value = Property(service, names[i], why);
    // One unreadable property gives up the whole state, so a caller never gets a half-filled one.
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  state.mode = values[0].toString().toStdString();
  state.showing = values[1].toString().toStdString();
  state.paused = values[2].toBool();
  state.lastProblem = values[3].toString().toStdString();
  return state;
}

}  // namespace ledboard
