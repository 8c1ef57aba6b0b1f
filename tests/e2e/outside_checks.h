#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace ledboard::testing {

// What a test reads from outside the board: a file it wrote, its memory, what a command said.

// The file's bytes, or missing when it cannot be read.
inline QByteArray FileText(const QString& path, const QByteArray& missing = {}) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : missing;
}

// The process's resident memory (VmRSS), in kB; 0 when it cannot be read.
inline long ResidentKb(qint64 pid) {
  for (const QByteArray& line : FileText(QString("/proc/%1/status").arg(pid)).split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return 0;
}

// `ledboard ARGS` on a session bus, with input on standard input.
struct Ran {
  int exit = -1;
  QByteArray out;
  QByteArray err;
};
inline Ran RunLedboard(const QString& busAddress, const QStringList& args,
                       const QByteArray& input = {}) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
  p.setProcessEnvironment(env);
  p.start(LEDBOARD_BINARY, args);
  p.write(input);
  p.closeWriteChannel();
  Ran ran;
  if (!p.waitForFinished(20000)) return ran;
  ran.exit = p.exitCode();
  ran.out = p.readAllStandardOutput();
  ran.err = p.readAllStandardError();
  return ran;
}

}  // namespace ledboard::testing
