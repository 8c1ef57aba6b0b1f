#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ledboard::testing {

// The 48 x 32 dots of a screenshot, as colours.
struct PanelDots {
  QRgb dot[48][32] = {};
  QRgb gap = 0;  // a pixel between two dot columns
  bool operator==(const PanelDots& other) const;
  // Whether dot (c, r) shows the colour lit.
  bool Lit(int c, int r, QRgb lit) const { return dot[c][r] == lit; }
};

// A private X server (Xvfb) with the real board in a folder of its own, driven by real mouse
// and key events (xdotool) and watched through real screenshots. Waits are polls against a
// deadline; nothing sleeps for a fixed time.
class XSession {
 public:
  // An X server with one screen of the given size.
  explicit XSession(int screenWidth = 1280, int screenHeight = 800);
  ~XSession();

  bool started() const { return xvfb_ != nullptr; }
  const QString& error() const { return error_; }

  // Message files and the settings file of the run, before Start.
  void WriteFile(const QString& name, const QByteArray& bytes);
  void WriteSettings(const QString& ini);
  QString SettingsText();

  // Starts the board; faketimeAt, when set, fixes the clock's start ("2026-01-01 12:34:00").
  bool StartBoard(const QString& faketimeAt = {});
  // Starts the board with arguments and environment variables of its own, in its folder.
  bool StartBoardWith(const QStringList& arguments, const std::map<QString, QString>& env);
  // The session's own folder, for files a test prepares.
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Sends the board SIGTERM.
  void Terminate();
  bool WaitForWindow(const QString& titleRegex, int timeoutMs = 15000);
  bool WaitForNoWindow(const QString& titleRegex, int timeoutMs = 15000);
  // Polls screenshots until accept() holds for one; returns it (or the last one taken).
  PanelDots WaitForPanel(const std::function<bool(const PanelDots&)>& accept, bool* found,
                         int timeoutMs = 15000);
  PanelDots Shot();
  void Click(int button, int x = 300, int y = 300);
  void Key(const QString& key);
  // Waits for the board to end; returns its exit code, or -1 when it did not end.
  int WaitForExit(int timeoutMs = 15000);
  // Whether the board still runs, and what it printed: for a failing test's message.
  QString BoardReport();

 private:
  bool Run(const QString& program, const QStringList& args, QByteArray* out = nullptr);
  QString display_;
  QTemporaryDir dir_;
  std::unique_ptr<QProcess> xvfb_;
  std::unique_ptr<QProcess> board_;
  QString error_;
};

}  // namespace ledboard::testing
