#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

#include "platform/qt_window_services.h"

namespace ledboard::testing {
namespace {

TEST(QtWindowServicesTest, AWorkersBoxRunsOnTheGuiThreadWhileTheGuiThreadWaitsForIt) {
  QtWindowServices window;
  QWidget board;
  window.Attach(&board, nullptr);
  std::atomic<bool> done{false};
  MessageAnswer answer = MessageAnswer::kNo;
  std::thread worker([&] {
    answer = window.MessageBox("終了しますか？", "終了確認", MessageIcon::kQuestion,
                               MessageButtons::kYesNo);
    done = true;
  });
  bool shown = false;
  QTimer answering;
  QObject::connect(&answering, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shown = true;
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    EXPECT_EQ(box->windowTitle(), "終了確認");
    EXPECT_EQ(box->text(), "終了しますか？");
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "はい");
    EXPECT_EQ(box->button(QMessageBox::No)->text(), "いいえ");
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
    box->defaultButton()->click();
  });
  answering.start(1);
  // Like the shut-down guard waiting for a worker that shows a box: no deadlock.
  window.WaitUntil([&] { return done.load(); });
  worker.join();
  EXPECT_TRUE(shown);
  EXPECT_EQ(answer, MessageAnswer::kYes);
  window.Attach(nullptr, nullptr);
}

TEST(QtWindowServicesTest, TheCursorCounterHidesThePointerBelowZero) {
  QtWindowServices window;
  QWidget board;
  window.Attach(&board, nullptr);
  window.ShowCursor(false);
  QCoreApplication::processEvents();
  EXPECT_EQ(board.cursor().shape(), Qt::BlankCursor);
  window.ShowCursor(true);
  window.ShowCursor(true);
  window.ShowCursor(false);
  QCoreApplication::processEvents();
  EXPECT_EQ(board.cursor().shape(), Qt::ArrowCursor);  // counter 0: visible
  window.Attach(nullptr, nullptr);
}

}  // namespace
}  // namespace ledboard::testing
