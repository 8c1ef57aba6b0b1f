#include "e2e/x_session.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace ledboard::testing {
namespace {

constexpr int kPollMs = 50;

}  // namespace

bool PanelDots::operator==(const PanelDots& other) const {
  for (int c = 0; c < 48; ++c)
    for (int r = 0; r < 32; ++r)
      if (dot[c][r] != other.dot[c][r]) return false;
  return true;
}

XSession::XSession(int screenWidth, int screenHeight) {
  QDir().mkpath(dir_.filePath("board"));
  QDir().mkpath(dir_.filePath("config/Kestrine"));
  // A display number well away from the ones desktops use; Xvfb says on standard output when
  // it is ready, and exits at once when the number is taken, so another is tried.
  for (int attempt = 0; attempt < 30 && !xvfb_; ++attempt) {
    const int number = 300 + (::getpid() * 13 + attempt * 17) % 3000;
    if (QFileInfo::exists(QString("/tmp/.X%1-lock").arg(number))) continue;
    auto xvfb = std::make_unique<QProcess>();
    xvfb->setStandardErrorFile(QProcess::nullDevice());
    xvfb->start("Xvfb",
                {QString(":%1").arg(number), "-displayfd", "1", "-screen", "0",
                 QString("%1x%2x24").arg(screenWidth).arg(screenHeight), "-nolisten", "tcp"});
    if (!xvfb->waitForStarted(5000)) {
      error_ = "Xvfb could not be started: " + xvfb->errorString();
      return;
    }
    QDeadlineTimer deadline(20000);
    QByteArray said;
    while (!deadline.hasExpired() && !said.contains('\n') && xvfb->state() == QProcess::Running) {
      xvfb->waitForReadyRead(kPollMs);
      said += xvfb->readAllStandardOutput();
    }
    if (said.trimmed() == QByteArray::number(number) && xvfb->state() == QProcess::Running) {
      display_ = QString(":%1").arg(number);
      xvfb_ = std::move(xvfb);
    } else if (xvfb->state() == QProcess::Running) {
      xvfb->kill();
      xvfb->waitForFinished(5000);
    }
  }
  if (!xvfb_) error_ = "no X server display could be started with Xvfb";
}

XSession::~XSession() {
  if (board_ && board_->state() == QProcess::Running) {
    board_->kill();
    board_->waitForFinished(5000);
  }
  if (xvfb_) {
    xvfb_->terminate();
    if (!xvfb_->waitForFinished(5000)) xvfb_->kill();
  }
}

void XSession::WriteFile(const QString& name, const QByteArray& bytes) {
  QFile f(dir_.filePath("board/" + name));
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
}

void XSession::WriteEmptyMessages() {
  for (int n = 1; n <= 10; ++n) {
    WriteFile(QString("comment%1.txt").arg(n), "");
    WriteFile(QString("headline%1.txt").arg(n), "");
    WriteFile(QString("comment_split%1.txt").arg(n), "");
  }
}

void XSession::WriteSettings(const QString& ini) {
  QFile f(dir_.filePath("config/Kestrine/ledboard.conf"));
  f.open(QIODevice::WriteOnly);
  f.write(ini.toUtf8());
}

QString XSession::SettingsText() {
  QFile f(dir_.filePath("config/Kestrine/ledboard.conf"));
  f.open(QIODevice::ReadOnly);
  return QString::fromUtf8(f.readAll());
}

bool XSession::StartProgram(const QString& program, const QStringList& arguments,
                            const std::map<QString, QString>& extra) {
  board_ = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display_);
  env.insert("XDG_CONFIG_HOME", dir_.filePath("config"));
  env.insert("XDG_RUNTIME_DIR", dir_.path());
  env.remove("QT_QPA_PLATFORM");
  for (const auto& [name, value] : extra) env.insert(name, value);
  board_->setProcessEnvironment(env);
  board_->setWorkingDirectory(dir_.filePath("board"));
  board_->setProcessChannelMode(QProcess::MergedChannels);
  board_->setStandardOutputFile(dir_.filePath("board.log"));
  board_->start(program, arguments);
  return board_->waitForStarted(10000);
}

bool XSession::StartBoardWith(const QStringList& arguments,
                              const std::map<QString, QString>& extra) {
  return StartProgram(LEDBOARD_BINARY, arguments, extra);
}

void XSession::Terminate() {
  if (board_) board_->terminate();
}

bool XSession::StartBoard(const QString& faketimeAt) {
  if (faketimeAt.isEmpty()) return StartProgram(LEDBOARD_BINARY, {}, {});
  // libfaketime is preloaded ahead of a sanitizer runtime; let the runtime accept that.
  return StartProgram(
      "faketime", {"-f", "@" + faketimeAt, LEDBOARD_BINARY},
      {{"ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS") + ":verify_asan_link_order=0"}});
}

bool XSession::Run(const QString& program, const QStringList& args, QByteArray* out) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display_);
  p.setProcessEnvironment(env);
  p.start(program, args);
  if (!p.waitForFinished(10000)) return false;
  if (out) *out = p.readAllStandardOutput();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool XSession::WaitForWindow(const QString& titleRegex, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    QByteArray out;
    if (Run("xdotool", {"search", "--onlyvisible", "--name", titleRegex}, &out) &&
        !out.trimmed().isEmpty()) {
      return true;
    }
    QThread::msleep(kPollMs);
  }
  return false;
}

bool XSession::WaitForNoWindow(const QString& titleRegex, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    QByteArray out;
    Run("xdotool", {"search", "--onlyvisible", "--name", titleRegex}, &out);
    if (out.trimmed().isEmpty()) return true;
    QThread::msleep(kPollMs);
  }
  return false;
}

QImage XSession::Screen() {
  // An uncompressed picture: a screenshot then takes a few milliseconds, not tens of them.
  const QString file = dir_.filePath("shot.bmp");
  if (!Run("import", {"-display", display_, "-window", "root", file})) return {};
  return QImage(file);
}

PanelDots XSession::Shot() { return ShotIn(layout_); }

QRect XSession::WindowGeometry(const QString& titleRegex) {
  QByteArray out;
  if (!Run("xdotool",
           {"search", "--onlyvisible", "--name", titleRegex, "getwindowgeometry", "--shell"},
           &out)) {
    return {};
  }
  std::map<QString, int> values;
  for (const QByteArray& line : out.split('\n')) {
    const int eq = line.indexOf('=');
    if (eq > 0) values[QString::fromUtf8(line.left(eq))] = line.mid(eq + 1).toInt();
  }
  return QRect(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
}

PanelDots XSession::ShotIn(const PanelLayout& l) {
  PanelDots dots;
  const QImage image = Screen();
  if (image.isNull() || image.width() < l.x + l.Width() || image.height() < l.y + l.Height()) {
    return dots;
  }
  for (int c = 0; c < 48; ++c)
    for (int r = 0; r < 32; ++r)
      dots.dot[c][r] = image.pixel(l.x + l.pitch * c + l.dotWidth / 2,
                                   l.y + l.cellHeight * r + l.cellHeight / 2) |
                       0xFF000000u;
  dots.gap = image.pixel(l.x + l.dotWidth, l.y + l.Height() * 300 / 768) | 0xFF000000u;
  return dots;
}

PanelDots XSession::WaitForPanel(const std::function<bool(const PanelDots&)>& accept, bool* found,
                                 int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  PanelDots dots;
  *found = false;
  while (!deadline.hasExpired()) {
    dots = Shot();
    if (accept(dots)) {
      *found = true;
      return dots;
    }
  }
  return dots;
}

void XSession::Click(int button, int x, int y) {
  Run("xdotool",
      {"mousemove", QString::number(x), QString::number(y), "click", QString::number(button)});
}

void XSession::Key(const QString& key) { Run("xdotool", {"key", key}); }

QString XSession::BoardReport() {
  QString state = "not started";
  if (board_) {
    state = board_->state() == QProcess::Running
                ? QString("running")
                : QString("ended with %1 (%2)").arg(board_->exitCode()).arg(board_->errorString());
  }
  QFile log(dir_.filePath("board.log"));
  log.open(QIODevice::ReadOnly);
  return "the board is " + state + " on display " + display_ + "; it printed:\n" +
         QString::fromUtf8(log.readAll().right(4000));
}

int XSession::WaitForExit(int timeoutMs) {
  if (!board_ || !board_->waitForFinished(timeoutMs)) return -1;
  return board_->exitStatus() == QProcess::NormalExit ? board_->exitCode() : -1;
}

}  // namespace ledboard::testing
