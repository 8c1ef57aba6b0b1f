// A stand-in for the desktop's screen saver on the session bus: answers
// org.freedesktop.ScreenSaver's Inhibit and UnInhibit, and prints each call on stdout
// ("Inhibit <application>", "UnInhibit <cookie>"), after "ready" once it holds the name.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <cstdio>

namespace {

constexpr unsigned kCookie = 7;

class ScreenSaver : public QDBusVirtualObject {
 public:
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != "org.freedesktop.ScreenSaver") return false;
    // Each call is printed once it is answered: the caller may have the answer by then.
    if (message.member() == "Inhibit") {
      connection.send(message.createReply(QVariant::fromValue(kCookie)));
      std::printf("Inhibit %s\n", qPrintable(message.arguments().value(0).toString()));
    } else if (message.member() == "UnInhibit") {
      connection.send(message.createReply());
      std::printf("UnInhibit %u\n", message.arguments().value(0).toUInt());
    } else {
      return false;
    }
    std::fflush(stdout);
    return true;
  }
  QString introspect(const QString&) const override {
    return "<interface name=\"org.freedesktop.ScreenSaver\">"
           "<method name=\"Inhibit\"><arg type=\"s\" direction=\"in\"/>"
           "<arg type=\"s\" direction=\"in\"/><arg type=\"u\" direction=\"out\"/></method>"
           "<method name=\"UnInhibit\"><arg type=\"u\" direction=\"in\"/></method>"
           "</interface>";
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QDBusConnection bus = QDBusConnection::sessionBus();
  ScreenSaver saver;
  if (!bus.registerVirtualObject("/org/freedesktop/ScreenSaver", &saver) ||
      !bus.registerService("org.freedesktop.ScreenSaver")) {
    return 1;
  }
  std::puts("ready");
  std::fflush(stdout);
  return QCoreApplication::exec();
}
