#include "window/display_app.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/board.h"
#include "bus/board_bus_service.h"
#include "bus/session_bus_address.h"
#include "control/control_core.h"
#include "cp932.h"
#include "dialogs/dialog_font.h"
#include "dialogs/qt_dialog_services.h"
#include "freetype_glyph_source.h"
#include "mqtt/mqtt_service.h"
#include "mqtt/mqtt_setup.h"
#include "posix_files.h"
#include "qt/qt_modal_dialogs.h"
#include "qt/qt_settings_store.h"
#include "qt/qt_window_services.h"
#include "service_notifier.h"
#include "session_bus_probe.h"
#include "stderr_journal.h"
#include "system_clock.h"
#include "window/app_icon.h"
#include "window/board_widget.h"
#include "window/command_line.h"
#include "window/message_folder.h"
#include "window/screen_keeper.h"
#include "window/screen_names.h"
#include "window/send_command.h"
#include "window/service_heartbeat.h"
#include "window/state_watch.h"
#include "window/termination_signals.h"
#include "window/wayland_dialog_placement.h"
#include "window/wayland_idle_inhibit.h"

namespace ledboard {

namespace {

// Where the board keeps the screen it was asked to fill; the other sections are the board's
// settings of old.
constexpr char kDisplaySection[] = "Display";
constexpr char kScreenKey[] = "Screen";

// What Qt says while it connects to the display, held back until it is known whether that
// worked (GUI thread, during the application's construction only).
QStringList& HeldBackMessages() {
  static QStringList messages;
  return messages;
}

// Qt ends a program whose display cannot be opened with an abort and advice to reinstall; the
// board says in one line what happened and ends with an error instead.
void DisplayFailureHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    HeldBackMessages() << message;
    return;
  }
  const QByteArray display =
      qEnvironmentVariableIsEmpty("DISPLAY") ? qgetenv("WAYLAND_DISPLAY") : qgetenv("DISPLAY");
  // What Qt said on the way is the reason (no server there, a platform plugin missing); its
  // own closing advice to reinstall is left out.
  const QString why = HeldBackMessages().join("; ").simplified();
  // A display that is there but a platform plugin that is not (or does not load) is not a
  // missing display.
  const bool reached = !why.contains("connect to display") && !why.contains("wl_display");
  const char* what = reached && why.contains("platform plugin")
                         ? "Qt's platform plugin does not start on the display"
                         : "cannot open the display";
  std::fprintf(stderr, "ledboard: %s %s%s%s\n", what, display.constData(),
               why.isEmpty() ? "" : ": ", qPrintable(why));
  std::_Exit(1);
}

// A session bus whose daemon is stopped or hung holds up every call to it for its whole
// time-out, among them those of Qt's accessibility bridge before the window first shows and
// those that end a program. Such a bus is left out of the program: the board runs without it,
// as where there is none. Where there is none, it is left out too, so that nothing in the
// program starts one. Returns whether the program has a session bus.
bool LeaveOutASessionBusThatDoesNotAnswer() {
  const QByteArray address = SessionBusAddress();
  if (address.isEmpty()) {
    std::fputs("ledboard: no session bus; the board runs without its bus interface\n", stderr);
    LeaveOutTheSessionBus();
    return false;
  }
  if (address == "disabled:") return false;
  if (SessionBusAnswers(address.toStdString(), std::chrono::milliseconds(1000))) return true;
  std::fprintf(stderr,
               "ledboard: the session bus (%s) does not answer; the board runs without it\n",
               address.constData());
  LeaveOutTheSessionBus();
  return false;
}

}  // namespace

int DisplayApp::Run(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "send") {
    const SendCommand send = ParseSendCommand(std::vector<std::string>(argv + 2, argv + argc));
    if (send.help) {
      std::fputs(SendUsageText().c_str(), stdout);
      return 0;
    }
    if (!send.error.empty()) {
      std::fprintf(stderr, "ledboard: %s\n", send.error.c_str());
      return 2;
    }
    // No display: Qt's core alone, for the places the user's folder and its samples lie in.
    QCoreApplication core(argc, argv);
    return RunSendCommand(send);
  }
  if (argc > 1 && IsBoardCommand(argv[1])) {
    const BoardCommand command =
        ParseBoardCommand(argv[1], std::vector<std::string>(argv + 2, argv + argc));
    if (command.help) {
      std::fputs(BoardCommandUsageText().c_str(), stdout);
      return 0;
    }
    if (!command.error.empty()) {
      std::fprintf(stderr, "ledboard: %s\n", command.error.c_str());
      return 2;
    }
    QCoreApplication core(argc, argv);
    return RunBoardCommand(command);
  }
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (line.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (line.version) {
    std::printf("ledboard %s\n", LEDBOARD_VERSION);
    return 0;
  }
  if (!line.error.empty()) {
    std::fprintf(stderr, "ledboard: %s\n", line.error.c_str());
    return 2;
  }
  // Before any thread: it takes the service manager's variables out of the environment.
  const ServiceNotifier notifier;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    std::fputs("ledboard: cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set\n",
               stderr);
    return 1;
  }
  const bool sessionBus = LeaveOutASessionBusThatDoesNotAnswer();
  QtMessageHandler previous = qInstallMessageHandler(DisplayFailureHandler);
  QApplication app(argc, argv);
  qInstallMessageHandler(previous);
  for (const QString& message : HeldBackMessages()) qWarning("%s", qPrintable(message));
  const ScreenNames screenNames;
  WaylandDialogPlacement dialogPlacement;
  QScreen* screen = nullptr;
  if (!line.screen.empty()) {
    screen = screenNames.Find(QString::fromStdString(line.screen));
    if (screen == nullptr) {
      std::fprintf(stderr, "ledboard: no screen named '%s'; the screens are: %s\n",
                   line.screen.c_str(), qPrintable(screenNames.All().join(", ")));
      return 2;
    }
  }
  QString why;
  const std::optional<QString> chosen = ChosenMessageFolder(line.folder, line.userFolder, &why);
  if (!chosen) {
    std::fprintf(stderr, "ledboard: %s\n", qPrintable(why));
    return 2;
  }
  const QString folder = *chosen;
  if (!QDir::setCurrent(folder)) {
    std::fprintf(stderr, "ledboard: cannot enter the folder %s\n", qPrintable(folder));
    return 2;
  }
  // The settings live under the program's own name, as the platform names it.
  const QString programName = QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName();
  QApplication::setApplicationName(programName);
  QApplication::setOrganizationName("Kestrine");
  // Every window of the board, the board's own and its dialogs, shows the application's icon:
  // one set of its pictures for all of them.
  QApplication::setWindowIcon(AppIcon());
  QApplication::setFont(DialogFont());
  QTranslator translator;
  if (translator.load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&translator);
  }

  QtWindowServices window;
  SystemClock clock;
  QtSettingsStore store(programName);
  // The screen asked for is kept, for the starts without --screen; one kept that is not there
  // now takes the board as soon as it comes.
  QString wantedScreen = QString::fromStdString(line.screen);
  if (!line.screen.empty()) {
    if (store.ReadString(kDisplaySection, kScreenKey, "") != line.screen) {
      store.WriteString(kDisplaySection, kScreenKey, line.screen);
    }
  } else {
    wantedScreen = QString::fromStdString(store.ReadString(kDisplaySection, kScreenKey, ""));
    screen = wantedScreen.isEmpty() ? nullptr : screenNames.Find(wantedScreen);
    if (!wantedScreen.isEmpty() && screen == nullptr) {
      std::fprintf(stderr,
                   "ledboard: the screen %s of the settings is not there; the board fills "
                   "another until it comes (the screens are: %s)\n",
                   qPrintable(wantedScreen), qPrintable(screenNames.All().join(", ")));
    }
  }
  std::string mqttWhy;
  std::optional<MqttSetup> mqttSetup = ReadMqttSetup(store, line.mqtt, mqttWhy);
  if (!mqttWhy.empty()) {
    std::fprintf(stderr, "ledboard: %s; the board runs without MQTT\n", mqttWhy.c_str());
  }
  FreetypeGlyphSource glyphs;
  // Through the folder's path as given, so that a folder deleted and made again is read again
  // and a link to it is followed to wherever it leads now.
  PosixFiles files(folder.toStdString());
  QtDialogServices dialogServices(files, clock);
  QtModalDialogs dialogs(window, dialogServices);
  StdThreadStarter threads;
  IconvCp932Codec codec;
  StderrJournal stderrJournal;
  RecordingJournal journal(stderrJournal);
  Platform platform{window, clock,   store, glyphs,  dialogs,
                    files,  threads, codec, journal, line.unattended};

  auto board = std::make_unique<Board>(platform);
  // Commands from outside: messages are written off the GUI thread, the rest go to the board.
  MessageWriter writer(files, codec);
  MessageFileQueue writes(writer, threads, window);
  ControlCore control(writer, codec, writes, *board, journal);

  BoardWidget widget(*board, window, line.scale);
  window.SetPanelArea([&widget] { return widget.Refresh(); });
  dialogServices.SetPanelCentre(
      [&widget] { return widget.mapToGlobal(widget.PanelRect().center()); });
  window.Attach(&widget,
                {[&board] { board->OnScheduleTick(); }, [&board] { board->OnClockTick(); }});
  // A termination signal ends the board as Yes to its question does, without asking. It is
  // caught from before the window shows: a signal sent on seeing the window must not kill the
  // program outright.
  bool terminated = false;
  TerminationSignals terminations([&board, &terminated] {
    terminated = true;
    board->OnTerminate();
  });
  // The transports, after the widget, whose paints tell them that the state has changed.
  std::optional<StateWatch> watch(std::in_place, control, &widget);
  std::optional<BoardBusService> busService;
  if (sessionBus) {
    busService.emplace(control, *watch, folder);
    if (const std::optional<QString> why = busService->Start()) {
      std::fprintf(stderr, "ledboard: %s; the board runs without its bus interface\n",
                   qPrintable(*why));
      busService.reset();
    }
  }
  std::optional<MqttService> mqtt;
  if (mqttSetup) {
    mqtt.emplace(std::move(*mqttSetup), control, *watch, journal, threads, window, clock);
    mqtt->Start();
  }
  std::optional<ServiceHeartbeat> heartbeat(std::in_place, notifier, *board, *watch, &widget);
  board->Create();
  // The board belongs on the screen asked for, else on the one it starts on.
  widget.ShowOnScreen(
      screen,
      !wantedScreen.isEmpty()
          ? wantedScreen
          : screenNames.NameOf(screen != nullptr ? screen : QGuiApplication::primaryScreen()));
  // The screen stays on while the board runs, unless asked otherwise.
  std::optional<ScreenKeeper> keeper;
  std::optional<WaylandIdleInhibit> idleInhibit;
  if (!line.allowBlanking) {
    keeper.emplace();
    idleInhibit.emplace(&widget);
    // A screen switched off is let go idle; on again, it is held on.
    watch->OnChange([&idleInhibit](const BoardState& now, const BoardState& before) {
      if (idleInhibit && now.displayOff != before.displayOff) idleInhibit->Hold(!now.displayOff);
    });
  }
  // Start-up runs inside the event loop, so that anything ending the run ends it for real,
  // once the board is on the screen: a compositor gives the keyboard to the window mapped last,
  // and that must be the mode question, not the board behind it.
  widget.WhenShown([&board, &terminated] {
    if (!terminated) board->Start();
  });
  QApplication::exec();
  heartbeat->Stopping();
  // No more commands; the sets already taken are written (and their answers sent) before the
  // transports go.
  busService.reset();
  writes.Finish();
  mqtt.reset();
  heartbeat.reset();
  watch.reset();
  idleInhibit.reset();
  keeper.reset();
  board->StopWorkers();
  window.Attach(nullptr, {});
  window.SetPanelArea(nullptr);
  return 0;
}

}  // namespace ledboard
