/*
 * Runs the board as a child process inside a temporary folder and observes it from outside through
 * its log, its windows and screen pixels. A test writes message and settings files first, then
 * starts the board; StartProgram is the one place that builds its environment, and the other start
 * methods go through it. The display server comes from a subclass through AddDisplay, Screen and
 * WindowShown, which the polling waits and ShotIn build on. Files, settings, log and process all
 * hang on dir_ and board_, so a session has one board at a time.
 */
#include "e2e/board_session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace ledboard::testing {
namespace {

constexpr int kPollMs = 50;

}  // namespace

// Compares the dots only; gap is left out, so two shots that differ just there count as equal.
bool PanelDots::operator==(const PanelDots& other) const {
  for (int c = 0; c < 48; ++c)
    for (int r = 0; r < 32; ++r)
      if (dot[c][r] != other.dot[c][r]) return false;
  return true;
}

// The write methods open files without creating folders, so both folders must exist before the
// first write.
BoardSession::BoardSession() {
  QDir().mkpath(dir_.filePath("board"));
  QDir().mkpath(dir_.filePath("config/Kestrine"));
}

BoardSession::~BoardSession() { StopBoard(); }

// Waiting after the kill reaps the process before its folder or display goes away. A second call
// does nothing, since the state is no longer Running.
void BoardSession::StopBoard() {
  if (board_ && board_->state() == QProcess::Running) {
    board_->kill();
    board_->waitForFinished(5000);
  }
}

void BoardSession::WriteFile(const QString& name, const QByteArray& bytes) {
  QFile f(dir_.filePath("board/" + name));
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
}

// Opening for writing truncates, so call this before writing a message a test needs, or that
// message is blanked.
void BoardSession::WriteEmptyMessages() {
  for (int n = 1; n <= 10; ++n) {
    WriteFile(QString("comment%1.txt").arg(n), "");
    WriteFile(QString("headline%1.txt").arg(n), "");
    WriteFile(QString("comment_split%1.txt").arg(n), "");
  }
}

std::map<QString, QString> BoardSession::UserFolderEnvironment() {
  QDir().mkpath(Path("data/ledboard/examples"));
  for (const QString& name : QDir(LEDBOARD_SOURCE_DIR "/examples").entryList({"*.txt"})) {
    QFile::copy(LEDBOARD_SOURCE_DIR "/examples/" + name, Path("data/ledboard/examples/" + name));
  }
  QDir().mkpath(Path("home"));
  return {{"HOME", Path("home")}, {"XDG_DATA_DIRS", Path("data")}};
}

void BoardSession::WriteSettings(const QString& ini) {
  QFile f(dir_.filePath("config/Kestrine/ledboard.conf"));
  f.open(QIODevice::WriteOnly);
  f.write(ini.toUtf8());
}

QString BoardSession::SettingsText() {
  QFile f(dir_.filePath("config/Kestrine/ledboard.conf"));
  f.open(QIODevice::ReadOnly);
  return QString::fromUtf8(f.readAll());
}

// Each start truncates board.log, so BoardReport shows the latest run only.
bool BoardSession::StartProgram(const QString& program, const QStringList& arguments,
                                const std::map<QString, QString>& extra) {
  board_ = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  AddDisplay(env);
  env.insert("XDG_CONFIG_HOME", dir_.filePath("config"));
  env.insert("XDG_RUNTIME_DIR", dir_.path());
  env.remove("QT_QPA_PLATFORM");
  // Goes last so that a caller's values win over the session's own, including a QT_QPA_PLATFORM
  // removed just above.
  for (const auto& [name, value] : extra) env.insert(name, value);
  board_->setProcessEnvironment(env);
  board_->setWorkingDirectory(dir_.filePath("board"));
  board_->setProcessChannelMode(QProcess::MergedChannels);
  board_->setStandardOutputFile(dir_.filePath("board.log"));
  board_->start(program, arguments);
  return board_->waitForStarted(10000);
}

bool BoardSession::StartBoardWith(const QStringList& arguments,
                                  const std::map<QString, QString>& extra) {
  return StartProgram(LEDBOARD_BINARY, arguments, extra);
}

qint64 BoardSession::BoardPid() const { return board_ ? board_->processId() : 0; }

void BoardSession::Terminate() {
  if (board_) board_->terminate();
}

bool BoardSession::StartBoard(const QString& faketimeAt) {
  if (faketimeAt.isEmpty()) return StartProgram(LEDBOARD_BINARY, {}, {});
  // libfaketime is preloaded ahead of a sanitizer runtime; let the runtime accept that.
  return StartProgram(
      "faketime", {"-f", "@" + faketimeAt, LEDBOARD_BINARY},
      {{"ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS") + ":verify_asan_link_order=0"}});
}

// AddDisplay is not applied here, so a helper that needs the display must get it through extra. A
// failed start or a timeout leaves *out untouched; a non-zero exit still fills it.
bool BoardSession::Run(const QString& program, const QStringList& args,
                       const std::map<QString, QString>& extra, QByteArray* out) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : extra) env.insert(name, value);
  p.setProcessEnvironment(env);
  p.start(program, args);
  if (!p.waitForFinished(10000)) return false;
  if (out) *out = p.readAllStandardOutput();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool BoardSession::WaitForWindow(const QString& titleRegex, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    if (WindowShown(titleRegex)) return true;
    QThread::msleep(kPollMs);
  }
  return false;
}

bool BoardSession::WaitForNoWindow(const QString& titleRegex, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    if (!WindowShown(titleRegex)) return true;
    QThread::msleep(kPollMs);
  }
  return false;
}

PanelDots BoardSession::Shot() { return ShotIn(layout_); }

// A missing or too small screenshot gives all-zero dots. They equal no opaque colour, so Lit is
// false for kBlue or kWhite alike.
PanelDots BoardSession::ShotIn(const PanelLayout& l) {
  PanelDots dots;
  const QImage image = Screen();
  if (image.isNull() || image.width() < l.x + l.Width() || image.height() < l.y + l.Height()) {
    return dots;
  }
  // Reads the middle of each dot, away from its edges: with x 8, pitch 20 and dotWidth 16, column
  // 2 is read at 8 + 40 + 8 = 56. Forcing alpha to 0xFF lets the result compare equal to qRgb
  // colours.
  for (int c = 0; c < 48; ++c)
    for (int r = 0; r < 32; ++r)
      dots.dot[c][r] = image.pixel(l.x + l.pitch * c + l.dotWidth / 2,
                                   l.y + l.cellHeight * r + l.cellHeight / 2) |
                       0xFF000000u;
  // The first pixel right of column 0's dots. The height is multiplied before the integer
  // division, so a height of 384 gives row 150.
  dots.gap = image.pixel(l.x + l.dotWidth, l.y + l.Height() * 300 / 768) | 0xFF000000u;
  return dots;
}

// No sleep is needed between tries, as taking a screenshot sets the pace. accept may be handed the
// blank panel of a failed shot, so it must not take zeros for a match.
PanelDots BoardSession::WaitForPanel(const std::function<bool(const PanelDots&)>& accept,
                                     bool* found, int timeoutMs) {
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

QString BoardSession::BoardReport() {
  QString state = "not started";
  if (board_) {
    state = board_->state() == QProcess::Running
                ? QString("running")
                : QString("ended with %1 (%2)").arg(board_->exitCode()).arg(board_->errorString());
  }
  QFile log(dir_.filePath("board.log"));
  log.open(QIODevice::ReadOnly);
  return "the board is " + state + " on display " + DisplayName() + "; it printed:\n" +
         QString::fromUtf8(log.readAll().right(4000));
}

// A board that was never started, ran past the timeout or was ended by a signal gives -1.
int BoardSession::WaitForExit(int timeoutMs) {
  if (!board_ || !board_->waitForFinished(timeoutMs)) return -1;
  return board_->exitStatus() == QProcess::NormalExit ? board_->exitCode() : -1;
}

}  // namespace ledboard::testing
