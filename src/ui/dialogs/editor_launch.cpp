#include "dialogs/editor_launch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "spawned_program.h"

namespace ledboard {
namespace {

// What `xdg-mime query default` names for a type: a desktop entry's file name, or nothing.
QString DefaultApplication(const QString& mimeType) {
  const QString query = QStandardPaths::findExecutable("xdg-mime");
  if (query.isEmpty()) return {};
  QProcess process;
  process.start(query, {"query", "default", mimeType});
  if (!process.waitForFinished(3000) || process.exitCode() != 0) {
    process.kill();
    process.waitForFinished(1000);
    return {};
  }
  return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// The Exec line of a desktop entry as program and arguments, the file put in for its field
// code; empty when the entry is not found or holds no file code to put it in.
QStringList CommandOf(const QString& desktopFile, const QString& path) {
  QString entry;
  for (const QString& dir :
       QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
    if (QFileInfo::exists(QDir(dir).filePath(desktopFile))) {
      entry = QDir(dir).filePath(desktopFile);
      break;
    }
  }
  QFile file(entry);
  if (entry.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QString exec;
  bool inMainGroup = false;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith('[')) inMainGroup = line == "[Desktop Entry]";
    if (inMainGroup && line.startsWith("Exec=")) exec = line.mid(5);
  }
  // Arguments split at blanks, double quotes kept together; %f, %F, %u and %U become the file,
  // the other field codes go.
  QStringList command;
  QString word;
  bool quoted = false;
  bool hasWord = false;
  bool fileGiven = false;
  for (int i = 0; i <= exec.size(); ++i) {
    const QChar c = i < exec.size() ? exec[i] : QChar(' ');
    if (c == '"') {
      quoted = !quoted;
      hasWord = true;
    } else if (c == ' ' && !quoted) {
      if (hasWord) command << word;
      word.clear();
      hasWord = false;
    } else if (c == '%' && i + 1 < exec.size()) {
      const QChar code = exec[++i];
      if (code == '%') {
        word += '%';
      } else if (QString("fFuU").contains(code)) {
        word += path;
        fileGiven = true;
      }
      hasWord = true;
    } else {
      word += c;
      hasWord = true;
    }
  }
  if (!fileGiven || command.isEmpty()) return {};
  command.removeAll(QString());
  return command;
}

}  // namespace

bool LaunchEditor(const QString& path, std::function<void()> failed) {
  std::vector<QStringList> commands;
  if (QFileInfo(path).size() == 0) {
    const QString editor = DefaultApplication("text/plain");
    const QStringList command = editor.isEmpty() ? QStringList() : CommandOf(editor, path);
    if (!command.isEmpty()) commands.push_back(command);
  }
  const QString opener = QStandardPaths::findExecutable("xdg-open");
  if (!opener.isEmpty()) commands.push_back({opener, path});
  for (const QStringList& command : commands) {
    std::vector<std::string> argv;
    for (const QString& word : command) argv.push_back(word.toStdString());
    std::string why;
    std::unique_ptr<SpawnedProgram> program = SpawnedProgram::Start(argv, why);
    if (!program) continue;
    if (program->EndDescriptor() < 0) return true;  // started; its end cannot be heard here
    // Heard as long as the application lives; a program still running at the end runs on.
    auto* ended = new QSocketNotifier(program->EndDescriptor(), QSocketNotifier::Read,
                                      QCoreApplication::instance());
    std::shared_ptr<SpawnedProgram> watched(std::move(program));
    QObject::connect(ended, &QSocketNotifier::activated, [ended, watched, failed] {
      const std::optional<int> code = watched->ExitCode();
      if (!code) return;
      ended->setEnabled(false);
      ended->deleteLater();
      if (*code != 0 && failed) failed();
    });
    return true;
  }
  return false;
}

}  // namespace ledboard
