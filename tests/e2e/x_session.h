#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <string>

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

// A private X server (Xvfb) with the real board in a folder of its own, driven by real mouse
// and key events (xdotool) and watched through real screenshots. Waits are polls against a
// deadline; nothing sleeps for a fixed time.
class XSession {
 public:
  // An X server with one screen of the given size.
  // The default is the screen the board was made for, where its panel is drawn at its own
  // size with the corner at (8, 0).
  explicit XSession(int screenWidth = 1024, int screenHeight = 768);
  ~XSession();

  bool started() const { return xvfb_ != nullptr; }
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
  // Where Shot and WaitForPanel read the panel; the board's own size at (8, 0) at first.
  void SetPanelLayout(const PanelLayout& layout) { layout_ = layout; }
  // A screenshot read as the panel in a layout (device pixels of the screen).
  PanelDots ShotIn(const PanelLayout& layout);
  QImage Screen();
  void Click(int button, int x = 300, int y = 300);
  // The geometry of the first visible window whose title matches; empty when there is none.
  QRect WindowGeometry(const QString& titleRegex);
  void Key(const QString& key);
  // Waits for the board to end; returns its exit code, or -1 when it did not end.
  int WaitForExit(int timeoutMs = 15000);
  // Whether the board still runs, and what it printed: for a failing test's message.
  QString BoardReport();

 private:
  bool Run(const QString& program, const QStringList& args, QByteArray* out = nullptr);
  bool StartProgram(const QString& program, const QStringList& arguments,
                    const std::map<QString, QString>& extra);
  QString display_;
  PanelLayout layout_ = kActualSizeLayout;
  QTemporaryDir dir_;
  std::unique_ptr<QProcess> xvfb_;
  std::unique_ptr<QProcess> board_;
  QString error_;
};

}  // namespace ledboard::testing
