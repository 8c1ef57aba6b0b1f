/*
 * Starts a compositor as a separate user inside the private X server, waits until it can serve
 * clients, and ends it with the session. The runtime folder ties the steps together: it holds the
 * socket, is the compositor's home and working directory, and goes last. The socket's path, set at
 * startup, is what points the board at the compositor, so the board is started after it and
 * stopped before it.
 */
#include "e2e/nested_compositor_session.h"

#include <signal.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "e2e/compositor_user.h"

namespace ledboard::testing {

bool NestedCompositorSession::StartCompositor(const QStringList& command, const QString& socketName,
                                              const std::map<QString, QString>& env,
                                              const std::function<bool()>& ready) {
  QString why;
  const std::optional<CompositorUser> user = CompositorUser::ForThisRun(&why);
  if (!user) {
    Fail(why);
    return false;
  }
  runtimeDir_ = user->MakeRuntimeDir();
  if (runtimeDir_.isEmpty()) return false;
  compositor_ = std::make_unique<QProcess>();
  // Begins empty, so of the test's own environment only PATH is passed on; env goes in last and
  // can replace any value set here.
  QProcessEnvironment environment;
  environment.insert("PATH", qEnvironmentVariable("PATH", "/usr/bin:/bin"));
  environment.insert("HOME", runtimeDir_);
  environment.insert("XDG_RUNTIME_DIR", runtimeDir_);
  environment.insert("DISPLAY", XDisplay());
  for (const auto& [name, value] : env) environment.insert(name, value);
  compositor_->setProcessEnvironment(environment);
  compositor_->setWorkingDirectory(runtimeDir_);
  compositor_->setProcessChannelMode(QProcess::MergedChannels);
  const QString log = dir_.filePath(QFileInfo(command.front()).fileName() + ".log");
  compositor_->setStandardOutputFile(log);
  // In a session of its own, so that its helpers (a bus, a panel) end with it.
  compositor_->setChildProcessModifier([] { ::setsid(); });
  const QStringList asUser = user->Command(command);
  compositor_->start(asUser.front(), asUser.mid(1));
  if (!compositor_->waitForStarted(10000)) {
    Fail(command.front() + " could not be started: " + compositor_->errorString());
    return false;
  }
  waylandSocket_ = runtimeDir_ + "/" + socketName;
  QDeadlineTimer deadline(30000);
  // Gives up early if the compositor exits; ready() is asked only once the socket exists.
  while (!deadline.hasExpired() && compositor_->state() == QProcess::Running) {
    if (QFile::exists(waylandSocket_) && ready()) return true;
    QThread::msleep(50);
  }
  QFile said(log);
  said.open(QIODevice::ReadOnly);
  Fail(command.front() + " did not come up; it said:\n" +
       QString::fromUtf8(said.readAll().right(3000)));
  return false;
}

NestedCompositorSession::~NestedCompositorSession() {
  StopBoard();
  if (compositor_ && compositor_->state() == QProcess::Running) {
    // Kept because processId() is 0 once the process has ended, and kill(0) would signal the
    // test's own group. setsid() made the pid the group's id too.
    const auto group = static_cast<pid_t>(compositor_->processId());
    ::kill(-group, SIGTERM);
    if (!compositor_->waitForFinished(5000)) ::kill(-group, SIGKILL);
    compositor_->waitForFinished(5000);
  }
  // An empty path would mean the current directory.
  if (!runtimeDir_.isEmpty()) QDir(runtimeDir_).removeRecursively();
}

void NestedCompositorSession::AddDisplay(QProcessEnvironment& env) const {
  // A full path, which Wayland clients take as it is, without looking in XDG_RUNTIME_DIR.
  env.insert("WAYLAND_DISPLAY", waylandSocket_);
  env.insert("QT_QPA_PLATFORM", "wayland");
  env.remove("DISPLAY");
  // As under sway: Mesa's EGL driver, loaded and unloaded by Qt's Wayland platform, hides the
  // board's own allocations from the leak check; its runs on X check them.
  env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
}

}  // namespace ledboard::testing
