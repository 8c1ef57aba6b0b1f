/*
 * Decides which account a compositor runs under and fits folders, files and commands to it.
 * ForThisRun comes first: without root it leaves user_ empty, and the other methods then change no
 * owner and no command. Under root, user_ supplies the ids for chown and setpriv.
 */
#include "e2e/compositor_user.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>

namespace ledboard::testing {
namespace {

constexpr const char* kUserName = "ledboard-e2e";

}  // namespace

std::optional<CompositorUser> CompositorUser::ForThisRun(QString* why) {
  CompositorUser result;
  // An empty user_ is a success; only nullopt means failure.
  if (::geteuid() != 0) return result;
  if (::getpwnam(kUserName) == nullptr) {
    QProcess add;
    add.start("useradd",
              {"--system", "--no-create-home", "--shell", "/usr/sbin/nologin", kUserName});
    // Another test may have made it meanwhile; what counts is that it exists.
    add.waitForFinished(20000);
  }
  const passwd* user = ::getpwnam(kUserName);
  if (user == nullptr) {
    *why = QString("no user %1 for the compositor, and useradd could not make one").arg(kUserName);
    return std::nullopt;
  }
  // Copied because a later getpwnam may overwrite its static result; the copy's string pointers
  // still lead there, so only the ids are used.
  result.user_ = *user;
  return result;
}

QString CompositorUser::MakeRuntimeDir() const {
  QByteArray pattern = QDir::temp().filePath("ledboard-wayland-XXXXXX").toLocal8Bit();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  // mkdtemp has put the real name into pattern and made the folder with mode 0700, so an
  // unprivileged compositor could not enter it without owning it.
  if (user_ && ::chown(pattern.constData(), user_->pw_uid, user_->pw_gid) != 0) {
    QDir(QString::fromLocal8Bit(pattern)).removeRecursively();
    return {};
  }
  return QString::fromLocal8Bit(pattern);
}

void CompositorUser::Hand(const QString& path) const {
  if (user_) ::chown(QFile::encodeName(path).constData(), user_->pw_uid, user_->pw_gid);
}

QStringList CompositorUser::Command(const QStringList& program) const {
  if (!user_) return program;
  // With uid and gid 998, {"sway", "-d"} becomes setpriv --reuid=998 --regid=998 --init-groups --
  // sway -d; the "--" keeps -d from being read as setpriv's option.
  return QStringList{"setpriv", QString("--reuid=%1").arg(user_->pw_uid),
                     QString("--regid=%1").arg(user_->pw_gid), "--init-groups", "--"} +
         program;
}

}  // namespace ledboard::testing
