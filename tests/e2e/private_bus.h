#pragma once

#include <sys/types.h>
#include <QByteArray>
#include <QProcess>
#include <QString>

namespace ledboard::testing {

// A session bus of the test's own (dbus-daemon) and, on it when asked, a stand-in for the
// desktop's screen saver that prints the calls it answers. Both end with the object.
class PrivateBus {
 public:
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  bool started() const { return !address_.isEmpty(); }
  const QString& address() const { return address_; }
  // Starts the stand-in screen saver; true once it holds its name.
  bool StartScreenSaver();
  // Whether the stand-in has said line ("Inhibit ledboard\n") within the time.
  bool ScreenSaverSaid(const QByteArray& line, int timeoutMs = 10000);
  QByteArray ScreenSaverOutput() const { return said_; }
  // Stops (SIGSTOP) the daemon or the stand-in, as a hung process is; they are let go before
  // they are ended.
  void StopDaemon() { Stop(daemon_); }
  void StopScreenSaver() { Stop(saver_); }

 private:
  static void Stop(QProcess& process);
  QProcess daemon_;
  QProcess saver_;
  QString address_;
  QByteArray said_;
};

}  // namespace ledboard::testing
