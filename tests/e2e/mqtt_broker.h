#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace ledboard::testing {

// A mosquitto of the test's own on 127.0.0.1 at a free port, with what a test asks of it: a
// password file of one user, or TLS with a certificate authority and a server certificate the
// test makes with openssl. It ends with the object; Stop and Start again keep the port.
class MqttBroker {
 public:
  struct Options {
    QString user;  // with a password: anonymous clients are refused
    QString password;
    bool tls = false;
  };
  explicit MqttBroker(Options options);
  MqttBroker() : MqttBroker(Options{}) {}
  ~MqttBroker();
  MqttBroker(const MqttBroker&) = delete;
  MqttBroker& operator=(const MqttBroker&) = delete;

  bool started() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }
  int port() const { return port_; }
  QString Url() const;
  // The certificate authority that signed the server's certificate (TLS).
  QString CaFile() const { return dir_.filePath("ca.crt"); }
  // Another authority, which signed nothing the broker shows.
  QString OtherCaFile() const { return dir_.filePath("other.crt"); }
  QString Path(const QString& name) const { return dir_.filePath(name); }

  bool Start();
  void Stop();

  // mosquitto_pub with these arguments (-h, -p and TLS added); true when it published.
  bool Publish(const QStringList& args, const QByteArray& input = {});
  // The retained messages under a filter, "topic payload" a line (mosquitto_sub -v).
  QByteArray Retained(const QString& filter, int waitSeconds = 2);
  // Starts a subscriber that prints "topic payload" lines, for a test to read.
  void Subscribe(QProcess& subscriber, const QStringList& args);

 private:
  QStringList ClientArgs() const;
  bool MakeCertificates();

  Options options_;
  QTemporaryDir dir_;
  QProcess broker_;
  int port_ = 0;
  QString error_;
};

}  // namespace ledboard::testing
