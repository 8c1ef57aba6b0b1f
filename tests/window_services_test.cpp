/*
 * Drives the Qt window services and modal dialogs with real widgets and a running event loop.
 * Calls from a worker thread are carried out on the GUI thread while that thread sits in
 * WaitUntil, which is what lets a box open without a deadlock. Since a modal window blocks the
 * test body, a timer started beforehand finds it from inside its event loop, inspects it and
 * closes it. Each test attaches a widget first and detaches it at the end, because the widget is
 * destroyed before the services.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <thread>

#include "fakes/fake_dialog_services.h"
#include "fakes/fake_platform.h"
#include "qt/qt_modal_dialogs.h"
#include "qt/qt_window_services.h"
#include "window/board_widget.h"

namespace ledboard::testing {
namespace {

TEST(QtWindowServicesTest, AWorkersBoxRunsOnTheGuiThreadWhileTheGuiThreadWaitsForIt) {
  QtWindowServices window;
  QWidget board;
  window.Attach(&board, {});
  std::atomic<bool> done{false};
  // Starts as No, so that a Yes at the end can only come from the click. It needs no lock, being
  // read after the join.
  MessageAnswer answer = MessageAnswer::kNo;
  std::thread worker([&] {
    answer = window.ShowMessage("終了しますか？", "終了確認", MessageIcon::kQuestion,
                                MessageButtons::kYesNo);
    done = true;
    // Comes after done is set: a waiter woken earlier would find its condition still false and
    // could go on waiting.
    window.WakeWaiters();
  });
  bool shown = false;
  QTimer answering;
  QObject::connect(&answering, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The timer may fire before the worker's box is open; such ticks do nothing.
    if (box == nullptr) return;
    shown = true;
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    EXPECT_EQ(box->windowTitle(), "終了確認");
    EXPECT_EQ(box->text(), "終了しますか？");
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "はい");
    EXPECT_EQ(box->button(QMessageBox::No)->text(), "いいえ");
    // The cast brings both sides to one pointer type, as defaultButton returns a QPushButton and
    // button a QAbstractButton.
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
    box->defaultButton()->click();
  });
  answering.start(1);
  // Like the shut-down guard waiting for a worker that shows a box: no deadlock.
  window.WaitUntil([&] { return done.load(); });
  worker.join();
  EXPECT_TRUE(shown);
  EXPECT_EQ(answer, MessageAnswer::kYes);
  window.Attach(nullptr, {});
}

TEST(QtWindowServicesTest, ThePointerCounterHidesThePointerBelowZero) {
  QtWindowServices window;
  QWidget board;
  window.Attach(&board, {});
  // The counter starts at 0 and runs -1, 0, 1, 0 through these four calls, so the pointer is
  // hidden only after the first.
  window.ShowPointer(false);
  EXPECT_EQ(board.cursor().shape(), Qt::BlankCursor);
  window.ShowPointer(true);
  window.ShowPointer(true);
  window.ShowPointer(false);
  EXPECT_EQ(board.cursor().shape(), Qt::ArrowCursor);  // counter 0: visible
  EXPECT_EQ(window.PointerCount(), 0);
  window.Attach(nullptr, {});
}

// Records the areas it is asked to paint.
class PaintRecorder : public QWidget {
 public:
  std::vector<QRect> painted;

 protected:
  void paintEvent(QPaintEvent* event) override { painted.push_back(event->rect()); }
};

TEST(QtWindowServicesTest, AStepRepaintsThePanelAndAnEraseTheWholeWindow) {
  QtWindowServices window;
  PaintRecorder board;
  board.resize(400, 300);
  board.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
  window.Attach(&board, {});
  const QRect panel(8, 0, 200, 150);
  // The area is given as a function, here one that returns a fixed rectangle smaller than the 400
  // by 300 window.
  window.SetPanelArea([&] { return QRegion(panel); });
  // Lets paints still pending from the showing happen now, so that the cleared list holds only
  // what the requests below cause.
  QCoreApplication::processEvents();
  board.painted.clear();
  window.RequestRepaint();
  window.RequestRepaint();  // one repaint for both
  ASSERT_TRUE(QTest::qWaitFor([&] { return !board.painted.empty(); }, 5000));
  ASSERT_EQ(board.painted.size(), 1u);
  EXPECT_EQ(board.painted[0], panel);
  board.painted.clear();
  window.RequestErase();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !board.painted.empty(); }, 5000));
  ASSERT_FALSE(board.painted.empty());
  EXPECT_EQ(board.painted[0], board.rect());
  window.Attach(nullptr, {});
}

// Every dialog and box opens transient for the board's window (or for the dialog open over
// it), so that a compositor shows it above the full-screen board and gives it the keyboard.
TEST(QtWindowServicesTest, DialogsAndBoxesBelongToTheBoardsWindow) {
  QtWindowServices window;
  QWidget board;
  board.resize(400, 300);
  board.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
  window.Attach(&board, {});
  FakeDialogServices services;
  QtModalDialogs dialogs(window, services);
  std::vector<std::string> owners;
  QTimer closing;
  QObject::connect(&closing, &QTimer::timeout, [&] {
    QWidget* open = QApplication::activeModalWidget();
    // A dialog can be the active modal widget before it is on screen; its window handle and parent
    // are examined only once it is visible.
    if (open == nullptr || !open->isVisible()) return;
    QWindow* handle = open->windowHandle();
    const bool owned = handle != nullptr && handle->transientParent() == board.windowHandle();
    // The prefix makes a window without the right parent show up by its title in the comparison
    // below.
    owners.push_back((owned ? "" : "unowned ") + open->windowTitle().toStdString());
    // QMessageBox is itself a QDialog, so it has to be tested for first; its box is closed by the
    // OK button and the dialogs by reject.
    if (auto* box = qobject_cast<QMessageBox*>(open)) {
      box->button(QMessageBox::Ok)->click();
    } else {
      qobject_cast<QDialog*>(open)->reject();
    }
  });
  // Must run before the first dialog, since each call below returns only when its window has been
  // closed.
  closing.start(1);
  ModeSelectValues mode;
  dialogs.RunModeSelectDialog(mode);
  SettingsValues settings;
  dialogs.RunSettingsDialog(settings);
  window.ShowMessage("headline5.txtがありません。", "ledboard", MessageIcon::kWarning,
                     MessageButtons::kOk);
  EXPECT_EQ(owners, (std::vector<std::string>{"モード選択", "設定", "ledboard"}));
  window.Attach(nullptr, {});
}

TEST(QtWindowServicesTest, PointerChangesFromAWorkerKeepTheirOrder) {
  QtWindowServices window;
  QWidget board;
  window.Attach(&board, {});
  std::atomic<bool> done{false};
  std::thread worker([&] {
    // Each change runs on the GUI thread before the next one is asked for.
    for (int i = 0; i < 50; ++i) {
      window.ShowPointer(true);
      window.ShowPointer(false);
    }
    // The rounds above swing the counter between 1 and 0, so this last call leaves it at -1 and
    // the pointer hidden.
    window.ShowPointer(false);
    done = true;
    window.WakeWaiters();
  });
  window.WaitUntil([&] { return done.load(); });
  worker.join();
  EXPECT_EQ(window.PointerCount(), -1);
  EXPECT_EQ(board.cursor().shape(), Qt::BlankCursor);
  window.Attach(nullptr, {});
}

}  // namespace
}  // namespace ledboard::testing
