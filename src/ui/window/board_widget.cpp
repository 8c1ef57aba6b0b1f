#include "window/board_widget.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <utility>

#include "board/board.h"
#include "dialogs/application_name.h"
#include "qt/qt_window_services.h"
#include "window/screen_names.h"

namespace ledboard {

BoardWidget::BoardWidget(Board& board, QtWindowServices& window, std::optional<double> scale)
    : board_(board), window_(window), scale_(scale) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setWindowTitle(ApplicationName());
  setFocusPolicy(Qt::StrongFocus);
  moveWait_.setSingleShot(true);
  QObject::connect(&moveWait_, &QTimer::timeout, this, &BoardWidget::FillScreen);
}

void BoardWidget::ShowOnScreen(QScreen* screen, const QString& wanted) {
  QObject::connect(qApp, &QGuiApplication::screenRemoved, this, [this](QScreen* gone) {
    if (gone != screen_) return;
    screen_ = nullptr;
    FillScreen();
  });
  QObject::connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* added) {
    if (wanted_.isEmpty() || added == screen_ || ScreenNames().NameOf(added) != wanted_) return;
    screen_ = added;
    FillScreen();
  });
  screen_ = screen;
  FillScreen();
  wanted_ = wanted;
  raise();
  activateWindow();
}

void BoardWidget::WhenShown(std::function<void()> fn) {
  whenShown_ = std::move(fn);
  QTimer::singleShot(2000, this, &BoardWidget::RunWhenShown);
}

void BoardWidget::RunWhenShownIfReady() {
  if (whenShown_ && painted_ && isActiveWindow()) {
    QTimer::singleShot(0, this, &BoardWidget::RunWhenShown);
  }
}

void BoardWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) RunWhenShownIfReady();
  QWidget::changeEvent(event);
}

void BoardWidget::RunWhenShown() {
  if (auto fn = std::exchange(whenShown_, nullptr)) fn();
}

void BoardWidget::FillScreen() {
  if (screen_ == nullptr) screen_ = QGuiApplication::primaryScreen();
  if (screen_ == nullptr) return;
  // A window server without a window manager leaves a window where and as large as it asks;
  // a compositor (Wayland's always) places a full-screen window on the output it was made for.
  // A change of the screen's size or rotation comes back here; one of its scale reaches the
  // paint as a new device pixel ratio.
  QObject::connect(screen_, &QScreen::geometryChanged, this, &BoardWidget::FillScreen,
                   Qt::UniqueConnection);
  // The widget's own setScreen, not its native window's made ahead of the show: a window
  // created early and then shown full screen starts tiled under Xwayland in about one start
  // in four (sway, weston).
  // A compositor puts a full-screen window on an output as it is made full screen: one that
  // is already, on another output, leaves full screen first.
  if (moveWait_.isActive()) return;  // the wait's end takes the screen as it is then
  const bool elsewhere = isFullScreen() && screen() != screen_;
  if (elsewhere) {
    showNormal();
    // Qt asks a Wayland compositor for full screen only when that differs from the state the
    // compositor last applied, so full screen asked at once would be dropped (the compositor
    // has not left it yet) and the board stayed where it was in one move out of four. It is
    // asked once the compositor has answered: with the window's next expose, or after half a
    // second.
    if (QGuiApplication::platformName() == "wayland") {
      moveWait_.start(500);
      return;
    }
  }
  setScreen(screen_);
  setGeometry(screen_->geometry());
  showFullScreen();
  if (QWindow* window = windowHandle(); window != nullptr) window->installEventFilter(this);
}

bool BoardWidget::eventFilter(QObject* watched, QEvent* event) {
  // A Wayland compositor applies a new state of the window (full screen left or taken) with
  // the next frame the window commits after it, and Qt commits none when the size stays:
  // weston would keep the board full screen, above the dialog it left full screen for. Every
  // expose, as after each such change, therefore brings a frame.
  if (watched == windowHandle() && event->type() == QEvent::Expose) {
    update();
    if (moveWait_.isActive()) moveWait_.start(0);  // the compositor has answered
  }
  return QWidget::eventFilter(watched, event);
}

PanelLayout BoardWidget::Layout() const {
  const qreal dpr = devicePixelRatioF();
  if (scale_) {
    const double scale = *scale_ * dpr;
    return ScaledLayout(scale, static_cast<int>(std::lround(kActualSizeLayout.x * scale)), 0);
  }
  return FitLayout(static_cast<int>(std::lround(width() * dpr)),
                   static_cast<int>(std::lround(height() * dpr)));
}

QRect BoardWidget::PanelRect() const { return PanelInWindow(Layout(), devicePixelRatioF()); }

QRegion BoardWidget::Refresh() {
  return frame_.Update(board_, Layout(), devicePixelRatioF(), rect());
}

void BoardWidget::paintEvent(QPaintEvent* event) {
  // A window shown for the first time, resized or moved to a screen of another scale holds no
  // panel in its layout yet: the board's is taken, and whatever it changed beyond this paint
  // follows in another.
  if (!frame_.Holds(Layout(), board_.BackgroundColor())) {
    const QRegion beyond = Refresh().subtracted(event->region());
    if (!beyond.isEmpty()) update(beyond);
  }
  // The region is painted whole, dot by dot: what the window system's buffer held before is
  // never relied on. A top-level window is drawn straight into its backing image when that is
  // a plain image of the window's resolution.
  QPaintDevice* device = this;
  if (QBackingStore* store = backingStore(); store != nullptr && isWindow()) {
    QPaintDevice* backing = store->paintDevice();
    if (backing != nullptr && backing->devType() == QInternal::Image &&
        static_cast<QImage*>(backing)->devicePixelRatio() == devicePixelRatioF()) {
      device = backing;
    }
  }
  frame_.Paint(*device, event->region(), devicePixelRatioF());
  painted_ = true;
  RunWhenShownIfReady();
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    board_.OnLeftClick();
  } else if (event->button() == Qt::RightButton) {
    board_.OnRightClick();
  }
}

void BoardWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      board_.OnReturnOrEscape();
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

void BoardWidget::closeEvent(QCloseEvent* event) {
  // The board closes only through its exit question; the question ends the run itself.
  event->ignore();
  if (asking_) return;  // a second close request while the question is open
  asking_ = true;
  board_.OnCloseRequest();
  asking_ = false;
}

}  // namespace ledboard
