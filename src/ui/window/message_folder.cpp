/*
 * Decides which folder the messages are read from. A given folder is only turned into an absolute
 * path as text, with its links left alone and its existence not checked here; the user's own is
 * made first if need be and filled with samples, which can fail.
 */
#include "window/message_folder.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdlib>
#include <memory>

namespace ledboard {

QString UserMessageFolder() {
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty()) documents = QDir::homePath();
  return QDir(documents).filePath("ledboard");
}

QString GivenFolderPath(const QString& given) {
  if (given.startsWith('/')) return given;
  // glibc's own rule: $PWD when it is the working directory, else the resolved one.
  const std::unique_ptr<char, decltype(&std::free)> cwd(::get_current_dir_name(), &std::free);
  const QString base = cwd ? QString::fromLocal8Bit(cwd.get()) : QDir::currentPath();
  if (given.isEmpty() || given == ".") return base;
  // From /home/a, "../b" becomes /home/a/../b: the dots stay for the system to resolve. The root
  // is a case of its own so that the path does not begin with two slashes.
  return base == "/" ? "/" + given : base + "/" + given;
}

std::optional<QString> ChosenMessageFolder(const std::string& given, bool userFolder,
                                           QString* why) {
  if (!userFolder) return GivenFolderPath(QString::fromStdString(given));
  const QString folder = UserMessageFolder();
  if (!PrepareMessageFolder(folder, why)) return std::nullopt;
  return folder;
}

bool PrepareMessageFolder(const QString& folder, QString* why) {
  // The samples come with a new folder only: what the user deleted from it stays deleted.
  const bool made = !QFileInfo(folder).exists();
  // mkpath also makes missing parents and succeeds on a folder that is already there, so whether
  // it is new has to be asked before this call.
  if (!QDir().mkpath(folder)) {
    *why = "cannot make the message folder " + folder;
    return false;
  }
  if (!made) return true;
  QStringList places{
      QDir(QCoreApplication::applicationDirPath()).filePath("../share/ledboard/examples")};
  places += QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "ledboard/examples",
                                      QStandardPaths::LocateDirectory);
  for (const QString& place : places) {
    const QDir samples(place);
    if (!samples.exists()) continue;
    for (const QString& name : samples.entryList({"*.txt"}, QDir::Files)) {
      const QString target = QDir(folder).filePath(name);
      // A name already copied is skipped, so of two places with the same sample the earlier one
      // wins.
      if (!QFile::exists(target)) QFile::copy(samples.filePath(name), target);
    }
  }
  return true;
}

}  // namespace ledboard
