/*
 * Sets up Qt and the platform services, builds the DisplayDialog and its BoardWidget on them, and
 * runs the event loop until it ends. OnCreate comes before the window is shown, and OnInitDialog
 * follows from a zero timer once the loop runs. After the loop the workers are stopped before the
 * window services let go of both objects.
 */
#include "app/display_app.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <memory>

#include "app/app_icon.h"
#include "app/board_widget.h"
#include "app/display_dialog.h"
#include "dialogs/dialog_font.h"
#include "dialogs/dialog_services.h"
#include "platform/freetype_glyph_source.h"
#include "platform/qt_modal_dialogs.h"
#include "platform/qt_settings_store.h"
#include "platform/qt_window_services.h"
#include "platform/system_clock.h"

namespace ledboard {

int DisplayApp::InitInstance(int argc, char** argv) {
  QApplication app(argc, argv);
  // The settings live under the program's own name, as the platform names it.
  const QString programName = QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName();
  QApplication::setApplicationName(programName);
  QApplication::setOrganizationName("Kestrine");
  QApplication::setWindowIcon(AppIcon());
  QApplication::setFont(DialogFont());
  QTranslator translator;
  // Without the Japanese Qt texts the program goes on with Qt's built-in ones.
  if (translator.load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&translator);
  }

  // The services are declared before the dialog because locals die in reverse order: its
  // destructor calls StopWorkers, which still needs the window services.
  QtWindowServices window;
  SystemClock clock;
  QtSettingsStore store(programName);
  FreetypeGlyphSource glyphs;
  PosixFiles files;
  QtDialogServices dialogServices(files, clock);
  QtModalDialogs dialogs(window, dialogServices);
  StdThreadStarter threads;
  Platform platform{window, clock, store, glyphs, dialogs, files, threads};

  auto dialog = std::make_unique<DisplayDialog>(platform);
  BoardWidget board(*dialog, window);
  window.Attach(&board, dialog.get());
  dialog->OnCreate();
  dialog->State().panelRect = PanelRect{8, 0, 8 + 1007, 768};
  board.ShowOnScreen();
  // Start-up runs inside the event loop, so that anything ending the run ends it for real.
  QTimer::singleShot(0, &board, [&dialog] { dialog->OnInitDialog(); });
  QApplication::exec();
  dialog->StopWorkers();
  window.Attach(nullptr, nullptr);
  return 0;
}

}  // namespace ledboard
