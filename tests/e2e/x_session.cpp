/*
 * Starts a virtual X server on a display number nobody holds, then does everything else by running
 * small X command-line tools against that display. The constructor sets display_ and xvfb_
 * together, and only once the server has confirmed its number; the window queries, input,
 * screenshots and the board's environment all rest on display_. A window manager is optional and
 * has to be started after the constructor has succeeded. Failures in starting either process are
 * reported through Fail, while a query that fails just gives an empty or false result.
 */
#include "e2e/x_session.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <map>

namespace ledboard::testing {
namespace {

constexpr int kPollMs = 50;

// The display numbers the tests take: LEDBOARD_E2E_DISPLAYS=FIRST-LAST, 300-3299 by default
// (well away from the ones desktops use), so that two runs on one machine can keep apart.
bool DisplayRange(int* first, int* count, QString* why) {
  const QString range = qEnvironmentVariable("LEDBOARD_E2E_DISPLAYS", "300-3299");
  const QStringList ends = range.split('-');
  bool firstOk = false;
  bool lastOk = false;
  *first = ends.size() == 2 ? ends[0].toInt(&firstOk) : 0;
  const int last = ends.size() == 2 ? ends[1].toInt(&lastOk) : 0;
  // "300" alone or "300-" leaves a flag false and is refused, as is a reversed range. The default
  // 300-3299 gives a count of 3000, never zero, so the caller can take a remainder by it.
  if (!firstOk || !lastOk || *first < 1 || last < *first || last > 65535) {
    *why = "LEDBOARD_E2E_DISPLAYS is FIRST-LAST (display numbers, 300-3299 say), not " + range;
    return false;
  }
  *count = last - *first + 1;
  return true;
}

}  // namespace

XSession::XSession(int screenWidth, int screenHeight) {
  int first = 0;
  int count = 0;
  QString why;
  if (!DisplayRange(&first, &count, &why)) {
    Fail(why);
    return;
  }
  // Xvfb says on standard output when it is ready, and exits at once when the number is taken,
  // so another is tried.
  for (int attempt = 0; attempt < 30 && !xvfb_; ++attempt) {
    // Process 1000 with the default range tries 300 + 13000 % 3000 = 1300 first, then 1317, so
    // runs at the same time tend to start at different numbers.
    const int number = first + (::getpid() * 13 + attempt * 17) % count;
    // A lock file only saves a useless start; another server may still take the number after this
    // check, which the reply below settles.
    if (QFileInfo::exists(QString("/tmp/.X%1-lock").arg(number))) continue;
    auto xvfb = std::make_unique<QProcess>();
    xvfb->setStandardErrorFile(QProcess::nullDevice());
    xvfb->start("Xvfb",
                {QString(":%1").arg(number), "-displayfd", "1", "-screen", "0",
                 QString("%1x%2x24").arg(screenWidth).arg(screenHeight), "-nolisten", "tcp"});
    if (!xvfb->waitForStarted(5000)) {
      Fail("Xvfb could not be started: " + xvfb->errorString());
      return;
    }
    QDeadlineTimer deadline(20000);
    QByteArray said;
    while (!deadline.hasExpired() && !said.contains('\n') && xvfb->state() == QProcess::Running) {
      xvfb->waitForReadyRead(kPollMs);
      said += xvfb->readAllStandardOutput();
    }
    // The number must come back whole and the server must still run; otherwise xvfb_ stays null
    // and the loop goes on.
    if (said.trimmed() == QByteArray::number(number) && xvfb->state() == QProcess::Running) {
      display_ = QString(":%1").arg(number);
      xvfb_ = std::move(xvfb);
    } else if (xvfb->state() == QProcess::Running) {
      xvfb->kill();
      xvfb->waitForFinished(5000);
    }
  }
  if (!xvfb_)
    Fail(QString("no X server display could be started with Xvfb in %1-%2")
             .arg(first)
             .arg(first + count - 1));
}

bool XSession::StartWindowManager() {
  windowManager_ = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display_);
  windowManager_->setProcessEnvironment(env);
  windowManager_->setProcessChannelMode(QProcess::MergedChannels);
  windowManager_->setStandardOutputFile(dir_.filePath("openbox.log"));
  windowManager_->start("openbox", {});
  if (!windowManager_->waitForStarted(5000)) {
    Fail("openbox could not be started: " + windowManager_->errorString());
    return false;
  }
  // A window manager that runs says so on the root window.
  QDeadlineTimer deadline(15000);
  while (!deadline.hasExpired()) {
    QByteArray out;
    // xprop can succeed although the property is absent, so its output is checked too.
    if (RunX("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, &out) && out.contains("window id")) {
      return true;
    }
    QThread::msleep(kPollMs);
  }
  Fail("openbox did not take the display");
  return false;
}

XSession::~XSession() {
  // Clients go before their server: the board, then the window manager, then Xvfb.
  StopBoard();
  if (windowManager_) {
    windowManager_->terminate();
    if (!windowManager_->waitForFinished(5000)) windowManager_->kill();
  }
  if (xvfb_) {
    xvfb_->terminate();
    if (!xvfb_->waitForFinished(5000)) xvfb_->kill();
  }
}

void XSession::AddDisplay(QProcessEnvironment& env) const {
  env.insert("DISPLAY", display_);
  // Inherited values of these two could make Qt choose a platform other than X.
  env.remove("WAYLAND_DISPLAY");
  env.remove("QT_QPA_PLATFORM");
}

bool XSession::WindowShown(const QString& titleRegex) {
  QByteArray out;
  return RunX("xdotool", {"search", "--onlyvisible", "--name", titleRegex}, &out) &&
         !out.trimmed().isEmpty();
}

QImage XSession::Screen() {
  // An uncompressed picture: a screenshot then takes a few milliseconds, not tens of them.
  const QString file = dir_.filePath("shot.bmp");
  // Each shot overwrites the same file; a failed one gives a null image.
  if (!RunX("import", {"-display", display_, "-window", "root", file})) return {};
  return QImage(file);
}

QRect XSession::WindowGeometry(const QString& titleRegex) {
  QByteArray out;
  if (!RunX("xdotool",
            {"search", "--onlyvisible", "--name", titleRegex, "getwindowgeometry", "--shell"},
            &out)) {
    return {};
  }
  std::map<QString, int> values;
  for (const QByteArray& line : out.split('\n')) {
    const int eq = line.indexOf('=');
    // "WIDTH=640" becomes values["WIDTH"] = 640; a missing key later reads as 0.
    if (eq > 0) values[QString::fromUtf8(line.left(eq))] = line.mid(eq + 1).toInt();
  }
  return QRect(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
}

void XSession::Click(int button, int x, int y) {
  // One command moves and clicks, so the pointer is in place before the button goes down.
  RunX("xdotool",
       {"mousemove", QString::number(x), QString::number(y), "click", QString::number(button)});
}

void XSession::Key(const QString& key) { RunX("xdotool", {"key", key}); }

bool XSession::ScreenSaverOn() {
  QByteArray out;
  // False also covers a helper that could not run.
  return RunX(SCREEN_SAVER_STATE, {}, &out) && out.trimmed() == "on";
}

bool XSession::SetScreenSaverSeconds(int seconds) {
  return RunX("xset", {"s", QString::number(seconds), "0", "s", "blank"});
}

}  // namespace ledboard::testing
