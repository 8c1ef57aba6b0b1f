#include "window/display_app.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <memory>

#include "board/board.h"
#include "cp932.h"
#include "dialogs/dialog_font.h"
#include "dialogs/dialog_services.h"
#include "freetype_glyph_source.h"
#include "posix_files.h"
#include "qt/qt_modal_dialogs.h"
#include "qt/qt_settings_store.h"
#include "qt/qt_window_services.h"
#include "system_clock.h"
#include "window/app_icon.h"
#include "window/board_widget.h"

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
  if (translator.load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&translator);
  }

  QtWindowServices window;
  SystemClock clock;
  QtSettingsStore store(programName);
  FreetypeGlyphSource glyphs;
  PosixFiles files;
  QtDialogServices dialogServices(files, clock);
  QtModalDialogs dialogs(window, dialogServices);
  StdThreadStarter threads;
  IconvCp932Codec codec;
  Platform platform{window, clock, store, glyphs, dialogs, files, threads, codec};

  auto board = std::make_unique<Board>(platform);
  BoardWidget widget(*board, window);
  window.Attach(&widget,
                {[&board] { board->OnScheduleTick(); }, [&board] { board->OnClockTick(); }});
  board->Create();
  widget.ShowOnScreen();
  // Start-up runs inside the event loop, so that anything ending the run ends it for real.
  QTimer::singleShot(0, &widget, [&board] { board->Start(); });
  QApplication::exec();
  board->StopWorkers();
  window.Attach(nullptr, {});
  return 0;
}

}  // namespace ledboard
