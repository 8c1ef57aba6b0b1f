#include "e2e/weston_session.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

namespace ledboard::testing {
namespace {

constexpr int kPollMs = 50;

}  // namespace

WestonSession::WestonSession() {
  if (!started()) return;
  // --debug offers the scene graph to weston-debug; the desktop shell is up once its panel is
  // in it.
  StartCompositor(
      {"weston", "--backend=x11-backend.so", "--use-pixman", "--no-config", "--width=1024",
       "--height=768", "--socket=wayland-weston", "--shell=desktop-shell.so", "--debug"},
      "wayland-weston", {}, [this] {
        for (const View& view : Views()) {
          if (view.title.startsWith("panel for output")) return true;
        }
        return false;
      });
}

std::vector<WestonSession::View> WestonSession::Views() {
  // weston-debug follows a stream until it is closed; the scene graph is written once.
  QProcess debug;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("WAYLAND_DISPLAY", WaylandSocket());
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

}  // namespace ledboard::testing
