#include "dialogs/editor_launch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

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

bool LaunchEditor(const QString& path) {
  if (QFileInfo(path).size() == 0) {
    const QString editor = DefaultApplication("text/plain");
    const QStringList command = editor.isEmpty() ? QStringList() : CommandOf(editor, path);
    if (!command.isEmpty() && QProcess::startDetached(command.front(), command.mid(1))) {
      return true;
    }
  }
  const QString opener = QStandardPaths::findExecutable("xdg-open");
  return !opener.isEmpty() && QProcess::startDetached(opener, {path});
}

}  // namespace ledboard
