/*
 * Runs a private mosquitto for a test, with its config, password file and certificates in one
 * temporary directory. The constructor builds the config text, adding the password file or TLS
 * material the options ask for, then tries up to five ports until the broker accepts a connection.
 * A failure ends up as text in error_, and an empty error_ is what counts as started. The client
 * calls run mosquitto_pub and mosquitto_sub as separate processes, with the port, login and CA
 * taken from the same options the broker was set up with.
 */
#include "e2e/mqtt_broker.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace ledboard::testing {
namespace {

// A port nobody listens on now, as the kernel hands one out.
int FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  int port = 0;
  // sin_port is still zero here, which lets the kernel choose the port; getsockname then reads
  // back which one. If either call fails, the result is 0.
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0) {
    port = ntohs(a.sin_port);
  }
  ::close(s);
  return port;
}

bool Listens(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool yes = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return yes;
}

// True only for a normal exit with code 0 within 30 seconds. Running in dir lets the openssl steps
// name their files without a path.
bool Run(const QString& program, const QStringList& args, const QString& dir) {
  QProcess p;
  p.setWorkingDirectory(dir);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

MqttBroker::MqttBroker(Options options) : options_(std::move(options)) {
  // Run as root, mosquitto would become the user "mosquitto", who cannot read the test's files.
  QString config = "persistence false\n";
  if (::geteuid() == 0) config += "user root\n";
  if (options_.user.isEmpty()) {
    config += "allow_anonymous true\n";
  } else {
    // Without -c, mosquitto_passwd updates an existing file, so an empty one is made first.
    QFile(Path("passwords")).open(QIODevice::WriteOnly);
    if (!Run("mosquitto_passwd", {"-b", Path("passwords"), options_.user, options_.password},
             dir_.path())) {
      error_ = "mosquitto_passwd failed";
      return;
    }
    config += "allow_anonymous false\npassword_file " + Path("passwords") + "\n";
  }
  if (options_.tls) {
    if (!MakeCertificates()) return;
    config += "cafile " + CaFile() + "\ncertfile " + Path("server.crt") + "\nkeyfile " +
              Path("server.key") + "\n";
  }
  // Another test running beside this one may take the free port first: then another is tried.
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = FreePort();
    QFile file(Path("mosquitto.conf"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QString("listener %1 127.0.0.1\n").arg(port_).toUtf8() + config.toUtf8());
    file.close();
    if (Start()) {
      // An earlier attempt may have left its message: if the first port fails and the second
      // works, started() must still be true.
      error_.clear();
      return;
    }
    // Lets an exiting broker finish, so its output can go into the message and broker_ can be
    // started again.
    broker_.waitForFinished(2000);
    error_ = "mosquitto did not start: " + broker_.readAll();
  }
}

// This body runs before the members are destroyed, so the broker is stopped before dir_ removes
// its files.
MqttBroker::~MqttBroker() { Stop(); }

bool MqttBroker::MakeCertificates() {
  const QString d = dir_.path();
  const QStringList steps[] = {
      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=test CA",
       "-keyout", "ca.key", "-out", "ca.crt"},
      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=other CA",
       "-keyout", "other.key", "-out", "other.crt"},
      {"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", "server.key",
       "-out", "server.csr"},
  };
  for (const QStringList& step : steps) {
    if (!Run("openssl", step, d)) {
      error_ = "openssl " + step.join(' ') + " failed";
      return false;
    }
  }
  // Clients check the address they dialled against this name; signing takes it from the extension
  // file, not from the request.
  QFile ext(Path("server.ext"));
  ext.open(QIODevice::WriteOnly);
  ext.write("subjectAltName=IP:127.0.0.1\n");
  ext.close();
  if (!Run("openssl",
           {"x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key",
            "-CAcreateserial", "-days", "2", "-extfile", "server.ext", "-out", "server.crt"},
           d)) {
    error_ = "openssl could not sign the server's certificate";
    return false;
  }
  return true;
}

QString MqttBroker::Url() const {
  return QString("%1://127.0.0.1:%2").arg(options_.tls ? "mqtts" : "mqtt").arg(port_);
}

// Reads the mosquitto.conf already on disk, so a start after Stop() listens on the same port_.
bool MqttBroker::Start() {
  broker_.setProcessChannelMode(QProcess::MergedChannels);
  broker_.start("mosquitto", {"-c", Path("mosquitto.conf")});
  if (!broker_.waitForStarted(5000)) return false;
  QDeadlineTimer deadline(10000);
  while (!deadline.hasExpired() && broker_.state() == QProcess::Running) {
    if (Listens(port_)) return true;
    QThread::msleep(50);
  }
  return false;
}

void MqttBroker::Stop() {
  if (broker_.state() == QProcess::NotRunning) return;
  broker_.terminate();
  if (!broker_.waitForFinished(5000)) broker_.kill();
  broker_.waitForFinished(5000);
}

QStringList MqttBroker::ClientArgs() const {
  QStringList args{"-h", "127.0.0.1", "-p", QString::number(port_)};
  if (!options_.user.isEmpty()) args << "-u" << options_.user << "-P" << options_.password;
  if (options_.tls) args << "--cafile" << CaFile();
  return args;
}

bool MqttBroker::Publish(const QStringList& args, const QByteArray& input) {
  QProcess p;
  p.start("mosquitto_pub", ClientArgs() + args);
  p.write(input);
  // End of input is what lets mosquitto_pub finish when its arguments make it read the payload
  // from stdin (-s, -l).
  p.closeWriteChannel();
  return p.waitForFinished(60000) && p.exitCode() == 0;
}

QByteArray MqttBroker::Retained(const QString& filter, int waitSeconds) {
  QProcess p;
  p.start("mosquitto_sub", ClientArgs() + QStringList{"-t", filter, "-v", "--retained-only", "-W",
                                                      QString::number(waitSeconds)});
  // The -W limit ends the subscriber, so the wait is 5 seconds longer: 7000 ms for waitSeconds 2.
  // With nothing retained, the result is empty.
  p.waitForFinished(waitSeconds * 1000 + 5000);
  return p.readAllStandardOutput();
}

void MqttBroker::Subscribe(QProcess& subscriber, const QStringList& args) {
  subscriber.start("mosquitto_sub", ClientArgs() + args + QStringList{"-v"});
  // Waits for the process to start, not for its subscription to be in place.
  subscriber.waitForStarted(5000);
}

}  // namespace ledboard::testing
