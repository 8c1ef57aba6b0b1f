/*
 * Serves the board on the session bus as a virtual object: Qt passes each call on the path to
 * handleMessage, which checks the signature by hand, passes commands to the ControlCore and
 * answers property calls itself. Start must run first; it registers the object, subscribes to
 * state changes and then asks for the bus name without waiting. Changes reported by the StateWatch
 * go out as signals through SayChanged. A command's refusal travels back as a kRefused error
 * carrying the reason.
 */
#include "bus/board_bus_service.h"

#include <unistd.h>

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <cstdio>
#include <utility>

#include "bus/board_bus_names.h"

namespace ledboard {
namespace {

// org.freedesktop.DBus.RequestName: fail rather than wait in a queue for the name.
constexpr uint kDoNotQueue = 4;
// RequestName's replies that mean the name is held by this connection; any other reply value means
// that it is not.
constexpr uint kPrimaryOwner = 1;
constexpr uint kAlreadyOwner = 4;

// Only describes the interface to callers that introspect it. Nothing is dispatched from it, so a
// method or property changed here must be changed in handleMessage or Property as well, and the
// other way round.
const char kIntrospection[] = R"(  <interface name="org.kestrine.LedBoard1">
    <method name="SetMessage">
      <arg name="kind" type="s" direction="in"/>
      <arg name="number" type="u" direction="in"/>
      <arg name="text" type="s" direction="in"/>
    </method>
    <method name="Notify">
      <arg name="text" type="s" direction="in"/>
    </method>
    <method name="Pause"/>
    <method name="Resume"/>
    <method name="SwitchDisplay">
      <arg name="on" type="b" direction="in"/>
    </method>
    <property name="Folder" type="s" access="read"/>
    <property name="Mode" type="s" access="read"/>
    <property name="CurrentMessage" type="s" access="read"/>
    <property name="Paused" type="b" access="read"/>
    <property name="LastProblem" type="s" access="read"/>
    <property name="DisplayOn" type="b" access="read"/>
    <signal name="StateChanged"/>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get">
      <arg name="interface" type="s" direction="in"/>
      <arg name="name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="GetAll">
      <arg name="interface" type="s" direction="in"/>
      <arg name="properties" type="a{sv}" direction="out"/>
    </method>
    <method name="Set">
      <arg name="interface" type="s" direction="in"/>
      <arg name="name" type="s" direction="in"/>
      <arg name="value" type="v" direction="in"/>
    </method>
    <signal name="PropertiesChanged">
      <arg name="interface" type="s"/>
      <arg name="changed" type="a{sv}"/>
      <arg name="invalidated" type="as"/>
    </signal>
  </interface>
)";

// What GetAll reports. Each name must be one that Property knows, or the map would get an invalid
// value.
const char* const kPropertyNames[] = {"Folder", "Mode",        "CurrentMessage",
                                      "Paused", "LastProblem", "DisplayOn"};

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

BoardBusService::BoardBusService(ControlCore& control, StateWatch& watch, QString folder)
    : control_(control),
      watch_(watch),
      folder_(std::move(folder)),
      connection_(QDBusConnection::sessionBus()) {}

BoardBusService::~BoardBusService() {
  // Unregisters only what Start registered: when the path was already taken, the object there
  // belongs to someone else.
  if (registered_) connection_.unregisterObject(bus::kPath);
}

// Nothing on success, else the reason. Success means that the object is registered; the name is
// still being asked for, and trouble with it is only told on stderr.
std::optional<QString> BoardBusService::Start() {
  if (!connection_.isConnected()) {
    const QString why = connection_.lastError().message();
    return why.isEmpty() ? QString("no session bus") : why;
  }
  // The object is in place before the name is requested, so a client that sees the name appear can
  // call it right away.
  if (!connection_.registerVirtualObject(bus::kPath, this)) {
    return "the object " + QString(bus::kPath) + " is taken on the session bus";
  }
  registered_ = true;
  watch_.OnChange([this](const BoardState& now, const BoardState& before) {
    if (registered_) SayChanged(now, before);
  });
  RequestName(bus::kService, true);
  return std::nullopt;
}

// Asks the bus asynchronously, so the caller is not held up by a slow daemon. With fallBack, a
// taken name leads to one second request under a name of this process; that one passes false, so
// the chain ends there.
void BoardBusService::RequestName(const QString& name, bool fallBack) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName");
  call << name << kDoNotQueue;
  // The watcher is a child of this object, so it goes with the service if the reply never comes.
  auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(call), this);
  QObject::connect(
      watcher, &QDBusPendingCallWatcher::finished, this,
      [this, name, fallBack](QDBusPendingCallWatcher* w) {
        // Deleted later rather than here, as the watcher is still emitting the signal that runs
        // this handler.
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
          std::fprintf(stderr, "ledboard: cannot take the name %s on the session bus: %s\n",
                       qPrintable(name), qPrintable(reply.error().message()));
          return;
        }
        if (reply.value() == kPrimaryOwner || reply.value() == kAlreadyOwner) {
          // Without fallBack the name just won is the instance name, so kService was taken by
          // another.
          if (!fallBack) {
            std::fprintf(stderr,
                         "ledboard: another board holds %s; this one is %s on the "
                         "session bus\n",
                         bus::kService, qPrintable(name));
          }
          return;
        }
        if (fallBack) {
          // Process 4711 asks for kService + ".instance4711". The process id keeps boards running
          // side by side apart, and IsBoardName in the client recognises the form.
          RequestName(QString(bus::kService) + bus::kInstance + QString::number(::getpid()), false);
          return;
        }
        std::fprintf(stderr, "ledboard: the name %s is taken on the session bus\n",
                     qPrintable(name));
      });
}

QString BoardBusService::introspect(const QString&) const { return kIntrospection; }

// Returns true once the call is answered or its answer is arranged, and false to leave the message
// to Qt, which then replies with an error of its own.
bool BoardBusService::handleMessage(const QDBusMessage& message, const QDBusConnection&) {
  if (message.type() != QDBusMessage::MethodCallMessage || message.path() != bus::kPath) {
    return false;
  }
  const QString interface = message.interface();
  if (interface == "org.freedesktop.DBus.Properties") {
    HandleProperties(message);
    return true;
  }
  // D-Bus lets a caller leave the interface out; such a call is taken as meant for the board's
  // own.
  if (!interface.isEmpty() && interface != bus::kInterface) return false;
  const QString member = message.member();
  const QString signature = message.signature();
  // Answers with both signatures and returns true, so that a branch can return it directly. Notify
  // called with a number, for example, gives "Notify takes (s), not (i)".
  auto wrongArguments = [&](const char* expected) {
    connection_.send(message.createErrorReply(
        QDBusError::InvalidArgs,
        QString("%1 takes (%2), not (%3)").arg(member, expected, signature)));
    return true;
  };
  const QList<QVariant> args = message.arguments();
  if (member == "SetMessage") {
    // The signature is compared before args is touched: "sus" guarantees three arguments of the
    // types string, unsigned and string, so the indexes below exist.
    if (signature != "sus") return wrongArguments("sus");
    // Tells Qt that the reply comes later, as SetMessage reports its result through the callback.
    message.setDelayedReply(true);
    // Sent from the writer's thread once the file is written; the connection is thread-safe.
    QDBusConnection connection = connection_;
    // The callback holds its own copies of the connection and the message and does not use this
    // object, so it can still reply if the service has gone by then.
    control_.SetMessage(args[0].toString().toStdString(), args[1].toUInt(),
                        args[2].toString().toStdString(),
                        [connection, message](const std::optional<std::string>& why) mutable {
                          connection.send(why ? message.createErrorReply(bus::kRefused, Utf8(*why))
                                              : message.createReply());
                        });
  } else if (member == "Notify") {
    if (signature != "s") return wrongArguments("s");
    ReplyTo(message, control_.Notify(args[0].toString().toStdString()));
  } else if (member == "Pause" || member == "Resume") {
    if (!signature.isEmpty()) return wrongArguments("");
    // Both commands take no arguments and reply alike, so one branch serves them.
    ReplyTo(message, member == "Pause" ? control_.Pause() : control_.Resume());
  } else if (member == "SwitchDisplay") {
    if (signature != "b") return wrongArguments("b");
    ReplyTo(message, control_.SwitchDisplay(args[0].toBool()));
  } else {
    connection_.send(message.createErrorReply(
        QDBusError::UnknownMethod, QString("%1 has no method %2").arg(bus::kInterface, member)));
  }
  // Reached after a command was handed over, and after an unknown method too; property calls and
  // calls with wrong arguments have returned before.
  watch_.Check();
  return true;
}

// A refusal becomes a kRefused error with its text, which the client's Call turns into refused and
// error; no refusal becomes an empty reply.
void BoardBusService::ReplyTo(const QDBusMessage& message,
                              const std::optional<std::string>& refusal) {
  connection_.send(refusal ? message.createErrorReply(bus::kRefused, Utf8(*refusal))
                           : message.createReply());
}

// An unknown name gives an invalid QVariant, which HandleProperties turns into an error. DisplayOn
// is the reverse of the state's displayOff.
QVariant BoardBusService::Property(const QString& name, const BoardState& state) const {
  if (name == "Folder") return folder_;
  if (name == "Mode") return Utf8(state.mode);
  if (name == "CurrentMessage") return Utf8(state.showing);
  if (name == "Paused") return state.paused;
  if (name == "LastProblem") return Utf8(state.lastProblem);
  if (name == "DisplayOn") return !state.displayOff;
  return {};
}

void BoardBusService::HandleProperties(const QDBusMessage& message) {
  const QList<QVariant> args = message.arguments();
  const QString member = message.member();
  // Whether the call asks about the board's interface. For any other interface Get answers with an
  // error and GetAll with an empty map.
  const bool ours = !args.isEmpty() && args[0].toString() == bus::kInterface;
  // When the control has no state to give, a default BoardState stands in; Folder does not depend
  // on it.
  const BoardState state = control_.State().value_or(BoardState{});
  // "ss" guarantees that args[1], read below, exists.
  if (member == "Get" && message.signature() == "ss") {
    const QVariant value = ours ? Property(args[1].toString(), state) : QVariant();
    if (!value.isValid()) {
      connection_.send(message.createErrorReply(QDBusError::UnknownProperty,
                                                "no property " + args[1].toString() + " here"));
      return;
    }
    // Get is declared to return a variant ("v"); without the QDBusVariant wrapper the reply would
    // carry the bare type, such as "s" or "b".
    connection_.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
  } else if (member == "GetAll" && message.signature() == "s") {
    QVariantMap all;
    if (ours) {
      for (const char* name : kPropertyNames) all[name] = Property(name, state);
    }
    connection_.send(message.createReply(all));
  } else if (member == "Set") {
    connection_.send(message.createErrorReply(QDBusError::PropertyReadOnly,
                                              "the board's properties are read-only"));
  } else {
    connection_.send(message.createErrorReply(QDBusError::InvalidArgs,
                                              "not a call of org.freedesktop.DBus.Properties"));
  }
}

// Puts only the properties that differ into PropertiesChanged, with their new values: a pause
// alone sends just Paused = true. Folder is missing because it is fixed at construction.
void BoardBusService::SayChanged(const BoardState& now, const BoardState& before) {
  QVariantMap changed;
  if (now.mode != before.mode) changed["Mode"] = Utf8(now.mode);
  if (now.showing != before.showing) changed["CurrentMessage"] = Utf8(now.showing);
  if (now.paused != before.paused) changed["Paused"] = now.paused;
  if (now.lastProblem != before.lastProblem) changed["LastProblem"] = Utf8(now.lastProblem);
  if (now.displayOff != before.displayOff) changed["DisplayOn"] = !now.displayOff;
  QDBusMessage properties = QDBusMessage::createSignal(
      bus::kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged");
  // The last list names properties that changed without a value being sent; it is empty because
  // changed carries the values.
  properties << QString(bus::kInterface) << changed << QStringList();
  connection_.send(properties);
  // Carries no arguments: a listener that wants details reads the properties or listens to
  // PropertiesChanged.
  connection_.send(QDBusMessage::createSignal(bus::kPath, bus::kInterface, "StateChanged"));
}

}  // namespace ledboard
