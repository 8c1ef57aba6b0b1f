/*
 * Runs the board's tests under a private headless sway. The constructor starts sway as the user
 * that CompositorUser supplies, waits for its Wayland socket, IPC socket and Xwayland display,
 * then has a wtype process hold a keyboard on the seat. Later calls go through RunClient, which
 * points swaymsg, grim and wtype at those sockets to send commands, read the window tree, take
 * pictures and press keys. AddDisplay sets the board's own environment, so that one session type
 * serves both native Wayland and Xwayland clients.
 */
#include "e2e/wayland_session.h"

#include "e2e/compositor_user.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>
#include <cstdlib>
#include <optional>

namespace ledboard::testing {
namespace {

constexpr int kPollMs = 50;
// Whether a node of sway's tree, or one below it, is a visible window with a matching name.
bool HasVisibleWindow(const QJsonObject& node, const QRegularExpression& name) {
  // A node without a "visible" field reads as false, so it cannot match by name alone. The pattern
  // is unanchored: titles that must match whole need ^ and $.
  if (node.value("visible").toBool() && name.match(node.value("name").toString()).hasMatch()) {
    return true;
  }
  for (const char* key : {"nodes", "floating_nodes"}) {
    for (const QJsonValue& child : node.value(key).toArray()) {
      if (HasVisibleWindow(child.toObject(), name)) return true;
    }
  }
  return false;
}

// Depth first, with tiled children before floating ones; the first node whose title is exactly
// equal wins. The node must carry fullscreen_mode, and an empty object means that none was found.
QJsonObject WindowNode(const QJsonObject& node, const QString& title) {
  if (node.value("name").toString() == title && node.contains("fullscreen_mode")) return node;
  for (const char* key : {"nodes", "floating_nodes"}) {
    for (const QJsonValue& child : node.value(key).toArray()) {
      const QJsonObject found = WindowNode(child.toObject(), title);
      if (!found.isEmpty()) return found;
    }
  }
  return {};
}

}  // namespace

WaylandSession::WaylandSession(Client client, int outputWidth, int outputHeight) : client_(client) {
  // Start can return false with no reason recorded, as when no runtime folder is made. The general
  // message fills in only while started() still holds, so a more exact reason is kept.
  if (!Start(outputWidth, outputHeight) && started()) Fail("sway did not start");
}

bool WaylandSession::Start(int outputWidth, int outputHeight) {
  QString why;
  const std::optional<CompositorUser> user = CompositorUser::ForThisRun(&why);
  if (!user) {
    Fail(why);
    return false;
  }
  runtimeDir_ = user->MakeRuntimeDir();
  if (runtimeDir_.isEmpty()) return false;
  // Xwayland starts with the compositor; once it answers, the compositor's user lets root in
  // and says which display it is.
  const QString displayFile = runtimeDir_ + "/x-display";
  // The inner shell tries xhost up to 200 times, 0.05 s apart, so about 10 s of the 20 s allowed
  // below. It writes the display's name to a second file and renames it, so the polling loop
  // cannot read a half-written name.
  QFile config(runtimeDir_ + "/config");
  config.open(QIODevice::WriteOnly);
  config.write(QString("output HEADLESS-1 mode %1x%2 position 0 0\n"
                       "default_border none\n"
                       "xwayland force\n"
                       "exec sh -c 'for i in $(seq 200); do xhost +si:localuser:root >/dev/null "
                       "2>&1 && break; sleep 0.05; done; echo $DISPLAY > %3.new; mv %3.new %3'\n")
                   .arg(outputWidth)
                   .arg(outputHeight)
                   .arg(displayFile)
                   .toUtf8());
  config.close();
  user->Hand(config.fileName());

  sway_ = std::make_unique<QProcess>();
  // Starts empty instead of from the system environment: only PATH is taken over from the test
  // run. The headless backend with one output gives the HEADLESS-1 that the config sizes, and
  // pixman draws without a GPU.
  QProcessEnvironment env;
  env.insert("PATH", qEnvironmentVariable("PATH", "/usr/bin:/bin"));
  env.insert("HOME", runtimeDir_);
  env.insert("XDG_RUNTIME_DIR", runtimeDir_);
  env.insert("WLR_BACKENDS", "headless");
  env.insert("WLR_RENDERER", "pixman");
  env.insert("WLR_LIBINPUT_NO_DEVICES", "1");
  env.insert("WLR_HEADLESS_OUTPUTS", "1");
  sway_->setProcessEnvironment(env);
  sway_->setWorkingDirectory(runtimeDir_);
  sway_->setProcessChannelMode(QProcess::MergedChannels);
  sway_->setStandardOutputFile(dir_.filePath("sway.log"));
  const QStringList command = user->Command({"sway", "-c", config.fileName()});
  sway_->start(command.front(), command.mid(1));
  if (!sway_->waitForStarted(10000)) {
    Fail("sway could not be started: " + sway_->errorString());
    return false;
  }
  QDeadlineTimer deadline(20000);
  const QDir run(runtimeDir_);
  // Also ends when sway exits, so a sway that fails early is reported at once and not after 20 s.
  while (!deadline.hasExpired() && sway_->state() == QProcess::Running) {
    const QStringList wayland = run.entryList({"wayland-*"}, QDir::System);
    const QStringList ipc = run.entryList({"sway-ipc.*.sock"}, QDir::System);
    for (const QString& name : wayland) {
      // Of "wayland-1" and "wayland-1.lock", only the first is a socket to connect to.
      if (!name.endsWith(".lock")) waylandSocket_ = run.filePath(name);
    }
    if (!ipc.isEmpty()) swaySocket_ = run.filePath(ipc.front());
    QFile display(displayFile);
    // All three must be there before going on: HoldKeyboard needs the sockets already set, and its
    // result becomes Start's. A display file that is still empty means another round.
    if (!waylandSocket_.isEmpty() && !swaySocket_.isEmpty() && display.open(QIODevice::ReadOnly)) {
      xDisplay_ = QString::fromUtf8(display.readAll()).trimmed();
      if (!xDisplay_.isEmpty()) return HoldKeyboard();
    }
    QThread::msleep(kPollMs);
  }
  QFile log(dir_.filePath("sway.log"));
  log.open(QIODevice::ReadOnly);
  Fail("sway did not come up with a Wayland socket, its IPC socket and Xwayland; it said:\n" +
       QString::fromUtf8(log.readAll().right(3000)));
  return false;
}

// A headless seat has no keyboard of its own, and a virtual one lasts only as long as its client.
// This wtype therefore stays running, so that the seat keeps a keyboard between the short wtype
// runs of Key.
bool WaylandSession::HoldKeyboard() {
  keyboard_ = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("WAYLAND_DISPLAY", waylandSocket_);
  env.insert("XDG_RUNTIME_DIR", dir_.path());
  keyboard_->setProcessEnvironment(env);
  // It would press a key after an hour; the session ends it long before.
  keyboard_->start("wtype", {"-s", "3600000", "-k", "Shift_L"});
  if (!keyboard_->waitForStarted(5000)) {
    Fail("wtype could not be started: " + keyboard_->errorString());
    return false;
  }
  // The seat has its keyboard once a client sees one.
  QDeadlineTimer deadline(10000);
  while (!deadline.hasExpired()) {
    QByteArray out;
    // A failed swaymsg counts as "not yet" and is tried again until the deadline.
    if (RunClient("swaymsg", {"-r", "-t", "get_seats"}, &out) && out.contains("\"keyboard\"")) {
      return true;
    }
    QThread::msleep(kPollMs);
  }
  Fail("the compositor's seat got no keyboard from wtype");
  return false;
}

// sway reads the title as a regular expression, so special characters in it act as such.
bool WaylandSession::Focus(const QString& title) {
  return Sway(QString("[title=\"%1\"] focus").arg(title));
}

// The board goes first, while its display still exists, and the runtime folder last, since sway's
// sockets are in it. Either process may be null if Start gave up early.
WaylandSession::~WaylandSession() {
  StopBoard();
  if (keyboard_) {
    keyboard_->kill();
    keyboard_->waitForFinished(5000);
  }
  if (sway_ && sway_->state() == QProcess::Running) {
    sway_->terminate();
    if (!sway_->waitForFinished(5000)) sway_->kill();
    sway_->waitForFinished(5000);
  }
  // An empty path would make QDir mean the current directory, and the removal would then delete
  // that.
  if (!runtimeDir_.isEmpty()) QDir(runtimeDir_).removeRecursively();
}

QString WaylandSession::DisplayName() const {
  return client_ == Client::kWayland ? waylandSocket_ : xDisplay_ + " (Xwayland)";
}

// Each branch removes the other display's variable, so the board cannot reach the compositor by
// the way not under test.
void WaylandSession::AddDisplay(QProcessEnvironment& env) const {
  if (client_ == Client::kWayland) {
    env.insert("WAYLAND_DISPLAY", waylandSocket_);
    env.insert("QT_QPA_PLATFORM", "wayland");
    env.remove("DISPLAY");
    // Qt's Wayland platform loads Mesa's EGL driver and unloads it before the leak check can
    // name it, so its allocations cannot be told from the board's; the board's own are checked
    // in its runs on X.
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
  } else {
    env.insert("DISPLAY", xDisplay_);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("WAYLAND_DISPLAY");
  }
}

// The Wayland and IPC sockets are given as full paths, so the clients find them although
// XDG_RUNTIME_DIR here is the session's own folder and not sway's.
bool WaylandSession::RunClient(const QString& program, const QStringList& args, QByteArray* out) {
  return Run(program, args,
             {{"WAYLAND_DISPLAY", waylandSocket_},
              {"SWAYSOCK", swaySocket_},
              {"XDG_RUNTIME_DIR", dir_.path()}},
             out);
}

bool WaylandSession::Sway(const QString& command) {
  QByteArray out;
  // swaymsg answers with one result per command, so a single failure in a chain makes the whole
  // call false. The text searched for has to match its JSON spacing.
  return RunClient("swaymsg", {command}, &out) && !out.contains("\"success\": false");
}

QImage WaylandSession::OutputScreen(const QString& output) {
  // An uncompressed picture: a screenshot then takes a few milliseconds.
  const QString file = dir_.filePath("shot.ppm");
  QStringList args{"-t", "ppm"};
  // With no output named, grim takes all outputs in one picture.
  if (!output.isEmpty()) args << "-o" << output;
  // Every shot overwrites the same file; a failed one gives a null image and not the picture
  // before it.
  if (!RunClient("grim", args << file)) return {};
  return QImage(file);
}

QImage WaylandSession::Screen() { return OutputScreen(screenOutput_); }

void WaylandSession::Key(const QString& key) {
  // "alt+F4": the modifiers held around the key.
  QStringList parts = key.split('+');
  const QString last = parts.takeLast();
  QStringList args;
  // "ctrl+shift+t" becomes -M ctrl -M shift -k t -m ctrl -m shift; without the -m releases the
  // modifiers would not be let go explicitly. A plain "Return" is just -k Return.
  for (const QString& m : parts) args << "-M" << m;
  args << "-k" << last;
  for (const QString& m : parts) args << "-m" << m;
  RunClient("wtype", args);
}

QJsonObject WaylandSession::Tree() {
  QByteArray out;
  if (!RunClient("swaymsg", {"-r", "-t", "get_tree"}, &out)) return {};
  return QJsonDocument::fromJson(out).object();
}

QJsonObject WaylandSession::Window(const QString& title) { return WindowNode(Tree(), title); }

QJsonArray WaylandSession::Outputs() {
  QByteArray out;
  if (!RunClient("swaymsg", {"-r", "-t", "get_outputs"}, &out)) return {};
  return QJsonDocument::fromJson(out).array();
}

bool WaylandSession::WindowShown(const QString& titleRegex) {
  QByteArray out;
  // A failed query gives false, the same as a tree with no matching window.
  if (!RunClient("swaymsg", {"-r", "-t", "get_tree"}, &out)) return false;
  return HasVisibleWindow(QJsonDocument::fromJson(out).object(), QRegularExpression(titleRegex));
}

}  // namespace ledboard::testing
