#include "e2e/private_bus.h"

#include <signal.h>

#include <QDeadlineTimer>
#include <QProcessEnvironment>

namespace ledboard::testing {

PrivateBus::PrivateBus() {
  daemon_.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
  if (daemon_.waitForReadyRead(10000)) {
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  }
}

PrivateBus::~PrivateBus() {
  for (QProcess* p : {&saver_, &daemon_}) {
    if (p->state() == QProcess::NotRunning) continue;
    ::kill(static_cast<pid_t>(p->processId()), SIGCONT);
    p->kill();
    p->waitForFinished(5000);
  }
}

void PrivateBus::Stop(QProcess& process) {
  if (process.state() == QProcess::Running) {
    ::kill(static_cast<pid_t>(process.processId()), SIGSTOP);
  }
}

bool PrivateBus::StartScreenSaver() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DBUS_SESSION_BUS_ADDRESS", address_);
  saver_.setProcessEnvironment(env);
  saver_.start(SCREENSAVER_STANDIN, {});
  return ScreenSaverSaid("ready\n");
}

bool PrivateBus::ScreenSaverSaid(const QByteArray& line, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  // Output piles up in said_ and is never cleared: a line split between two reads still matches,
  // and one already said matches at once, without a wait.
  while (!said_.contains(line) && !deadline.hasExpired()) {
    saver_.waitForReadyRead(100);
    said_ += saver_.readAllStandardOutput();
  }
  return said_.contains(line);
}

}  // namespace ledboard::testing
