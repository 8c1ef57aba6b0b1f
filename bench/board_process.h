#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace ledboard::bench {

// A process ended with SIGTERM, then killed, when the object goes.
struct Child {
  QProcess process;
  ~Child();
};

// Starts program and reads the first line it prints (an X display number, a bus address).
QString FirstLine(Child& child, const QString& program, const QStringList& args);

// Nanoseconds a process's threads have run (/proc/PID/task/*/schedstat): the clock ticks of
// /proc/PID/stat are 10 ms, too coarse for a process that is nearly idle.
long long CpuNanoseconds(qint64 pid);

double Median(std::vector<double> v);

// A board on an X server of its own, in a folder of its own with every message empty, with
// settings of its own and arguments beside its folder.
class BoardProcess {
 public:
  BoardProcess(const QString& busAddress, const QString& settings,
               const QStringList& arguments = {});
  QString Folder() const { return dir_.path() + "/board"; }
  qint64 Pid() const { return board_.process.processId(); }

 private:
  QTemporaryDir dir_;
  Child xvfb_;
  QString display_;
  Child board_;  // last: it ends before its X server
};

}  // namespace ledboard::bench
