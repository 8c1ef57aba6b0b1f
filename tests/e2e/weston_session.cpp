#include "e2e/weston_session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include "e2e/compositor_user.h"

namespace ledboard::testing {
namespace {

constexpr int kPollMs = 50;

}  // namespace

WestonSession::WestonSession() {
  if (started() && !Start() && started()) Fail("weston did not start");
}

bool WestonSession::Start() {
  QString why;
  const std::optional<CompositorUser> user = CompositorUser::ForThisRun(&why);
  if (!user) {
    Fail(why);
    return false;
  }
  runtimeDir_ = user->MakeRuntimeDir();
  if (runtimeDir_.isEmpty()) return false;
  weston_ = std::make_unique<QProcess>();
  QProcessEnvironment env;
  env.insert("PATH", qEnvironmentVariable("PATH", "/usr/bin:/bin"));
  env.insert("HOME", runtimeDir_);
  env.insert("XDG_RUNTIME_DIR", runtimeDir_);
  env.insert("DISPLAY", XDisplay());
  weston_->setProcessEnvironment(env);
  weston_->setWorkingDirectory(runtimeDir_);
  weston_->setProcessChannelMode(QProcess::MergedChannels);
  weston_->setStandardOutputFile(dir_.filePath("weston.log"));
  // --debug offers the scene graph to weston-debug.
  const QStringList command = user->Command(
      {"weston", "--backend=x11-backend.so", "--use-pixman", "--no-config", "--width=1024",
       "--height=768", "--socket=wayland-weston", "--shell=desktop-shell.so", "--debug"});
  weston_->start(command.front(), command.mid(1));
  if (!weston_->waitForStarted(10000)) {
    Fail("weston could not be started: " + weston_->errorString());
    return false;
  }
  waylandSocket_ = runtimeDir_ + "/wayland-weston";
  // The desktop shell is up once its panel is in the scene.
  QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired() && weston_->state() == QProcess::Running) {
    if (QFile::exists(waylandSocket_)) {
      for (const View& view : Views()) {
        if (view.title.startsWith("panel for output")) return true;
      }
    }
    QThread::msleep(kPollMs);
  }
  QFile log(dir_.filePath("weston.log"));
  log.open(QIODevice::ReadOnly);
  Fail("weston did not come up with its desktop shell; it said:\n" +
       QString::fromUtf8(log.readAll().right(3000)));
  return false;
}

WestonSession::~WestonSession() {
  StopBoard();
  if (weston_ && weston_->state() == QProcess::Running) {
    weston_->terminate();
    if (!weston_->waitForFinished(5000)) weston_->kill();
    weston_->waitForFinished(5000);
  }
  if (!runtimeDir_.isEmpty()) QDir(runtimeDir_).removeRecursively();
}

std::vector<WestonSession::View> WestonSession::Views() {
  // weston-debug follows a stream until it is closed; the scene graph is written once.
  QProcess debug;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("WAYLAND_DISPLAY", waylandSocket_);
  env.insert("XDG_RUNTIME_DIR", dir_.path());
  debug.setProcessEnvironment(env);
  debug.start("weston-debug", {"scene-graph"});
  QByteArray out;
  QDeadlineTimer deadline(5000);
  while (!deadline.hasExpired() && !out.contains("background for output")) {
    debug.waitForReadyRead(kPollMs);
    out += debug.readAllStandardOutput();
  }
  debug.kill();
  debug.waitForFinished(2000);

  static const QRegularExpression layerLine(R"(^Layer \d+ \(pos 0x([0-9a-f]+)\))");
  // "View 0 (role xdg_toplevel, PID 9, surface ID 16, top-level window 'ledboard' of ledboard,
  // 0x5618…):", "View 0 (role (null), PID 8, surface ID 17, panel for output headless, 0x…):"
  static const QRegularExpression viewLine(
      R"(^\tView \d+ \(.*surface ID \d+, (.*), 0x[0-9a-f]+\):)");
  static const QRegularExpression windowTitle(R"(^top-level window '(.*)' of [^']*$)");
  static const QRegularExpression positionLine(
      R"(^\t\tposition: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))");
  std::vector<View> views;
  unsigned layer = 0;
  for (const QString& line : QString::fromUtf8(out).split('\n')) {
    if (const auto m = layerLine.match(line); m.hasMatch()) {
      layer = m.captured(1).toUInt(nullptr, 16);
    } else if (const auto m = viewLine.match(line); m.hasMatch()) {
      const auto window = windowTitle.match(m.captured(1));
      views.push_back({window.hasMatch() ? window.captured(1) : m.captured(1), layer, {}});
    } else if (const auto m = positionLine.match(line); m.hasMatch() && !views.empty()) {
      views.back().rect = QRect(QPoint(m.captured(1).toInt(), m.captured(2).toInt()),
                                QPoint(m.captured(3).toInt() - 1, m.captured(4).toInt() - 1));
    }
  }
  return views;
}

bool WestonSession::WindowShown(const QString& titleRegex) {
  const QRegularExpression title(titleRegex);
  for (const View& view : Views()) {
    if (title.match(view.title).hasMatch()) return true;
  }
  return false;
}

void WestonSession::AddDisplay(QProcessEnvironment& env) const {
  env.insert("WAYLAND_DISPLAY", waylandSocket_);
  env.insert("QT_QPA_PLATFORM", "wayland");
  env.remove("DISPLAY");
  // As under sway: Mesa's EGL driver, loaded and unloaded by Qt's Wayland platform, hides the
  // board's own allocations from the leak check; its runs on X check them.
  env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
}

}  // namespace ledboard::testing
