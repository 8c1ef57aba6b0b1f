#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>

#include "panel/panel_geometry.h"

namespace ledboard::testing {

// The 48 x 32 dots of a screenshot, as colours.
struct PanelDots {
  QRgb dot[48][32] = {};
  QRgb gap = 0;  // a pixel between two dot columns
  bool operator==(const PanelDots& other) const;
  // Whether dot (c, r) shows the colour lit.
  bool Lit(int c, int r, QRgb lit) const { return dot[c][r] == lit; }
};

// The real board in a folder of its own on a display server of the test's own, driven by real
// key events and watched through real screenshots. Waits are polls against a deadline; nothing
// sleeps for a fixed time. Each display server (an X server, a Wayland compositor) is a
// subclass.
class BoardSession {
 public:
  BoardSession();
  virtual ~BoardSession();
  BoardSession(const BoardSession&) = delete;
  BoardSession& operator=(const BoardSession&) = delete;

  bool started() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }

  // Message files and the settings file of the run, before Start.
  void WriteFile(const QString& name, const QByteArray& bytes);
  // Every message file, empty, so that no error box interrupts a test that does not want one.
  void WriteEmptyMessages();
  void WriteSettings(const QString& ini);
  QString SettingsText();

  // Starts the board; faketimeAt, when set, fixes the clock's start ("2026-01-01 12:34:00").
  bool StartBoard(const QString& faketimeAt = {});
  // Starts the board with arguments and environment variables of its own, in its folder.
  bool StartBoardWith(const QStringList& arguments, const std::map<QString, QString>& env);
  // A first start of the user folder: the samples where an installation puts them
  // (<session>/data/ledboard/examples) and an empty home; what --user-folder needs to see them.
  std::map<QString, QString> UserFolderEnvironment();
  // The session's own folder, for files a test prepares.
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Starts another program in the board's place (a benchmark's floor), as StartBoardWith does.
  bool StartProgram(const QString& program, const QStringList& arguments,
                    const std::map<QString, QString>& extra);
  // The process ids of the board (or the program in its place) and of the display server.
  qint64 BoardPid() const;
  virtual qint64 ServerPid() const = 0;
  // Sends the board SIGTERM.
  void Terminate();
  // Waits for the board to end; returns its exit code, or -1 when it did not end.
  int WaitForExit(int timeoutMs = 15000);
  // Whether the board still runs, and what it printed: for a failing test's message.
  QString BoardReport();

  bool WaitForWindow(const QString& titleRegex, int timeoutMs = 15000);
  bool WaitForNoWindow(const QString& titleRegex, int timeoutMs = 15000);
  // Polls screenshots until accept() holds for one; returns it (or the last one taken).
  PanelDots WaitForPanel(const std::function<bool(const PanelDots&)>& accept, bool* found,
                         int timeoutMs = 15000);
  PanelDots Shot();
  // Where Shot and WaitForPanel read the panel; the board's own size at (8, 0) at first.
  void SetPanelLayout(const PanelLayout& layout) { layout_ = layout; }
  // A screenshot read as the panel in a layout (device pixels of the screen).
  PanelDots ShotIn(const PanelLayout& layout);

  // The whole screen as the display server shows it.
  virtual QImage Screen() = 0;
  // A key press and release, by its X keysym name ("Return", "alt+F4").
  virtual void Key(const QString& key) = 0;

 protected:
  // Whether a window whose title matches is shown.
  virtual bool WindowShown(const QString& titleRegex) = 0;
  // What the board needs to reach the display server.
  virtual void AddDisplay(QProcessEnvironment& env) const = 0;
  virtual QString DisplayName() const = 0;
  // Runs a helper program to its end with extra environment; its standard output in *out.
  bool Run(const QString& program, const QStringList& args, const std::map<QString, QString>& env,
           QByteArray* out = nullptr);
  void Fail(const QString& why) { error_ = why; }
  // Ends the board; a subclass calls it before it ends its display server.
  void StopBoard();
  QTemporaryDir dir_;

 private:
  PanelLayout layout_ = kActualSizeLayout;
  std::unique_ptr<QProcess> board_;
  QString error_;
};

}  // namespace ledboard::testing
