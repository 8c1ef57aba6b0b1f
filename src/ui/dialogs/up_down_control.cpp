/*
 * Adds a pair of arrow buttons to a line edit and keeps the number in its text within a range.
 * Arrow clicks and the edit's Up and Down keys both end in Step, which starts from the text, so
 * typed numbers count. The edit has to be placed before construction.
 */
#include "dialogs/up_down_control.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/number_rule.h"

namespace ledboard {

UpDownControl::UpDownControl(QLineEdit* buddy, QWidget* parent) : QWidget(parent), buddy_(buddy) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* up = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  auto* down = new QToolButton(this);
  down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up, down}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);  // one acceleration step: always by 1
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(b);
  }
  connect(up, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
  setFocusPolicy(Qt::NoFocus);
  buddy_->installEventFilter(this);
  // Inside the buddy's right edge, which it narrows, as an up-down control aligned right does.
  const QRect r = buddy_->geometry();
  // A buddy 60 wide and 24 high gives arrows 16 wide and leaves the edit 44. QRect::right() is
  // left + width - 1, hence the + 1 below.
  const int width = std::max(12, r.height() * 2 / 3);
  buddy_->setGeometry(r.left(), r.top(), std::max(r.width() - width, width), r.height());
  setGeometry(buddy_->geometry().right() + 1, r.top(), width, r.height());
}

void UpDownControl::SetPos(int pos) {
  pos_ = pos;
  buddy_->setText(QString::number(pos));
}

void UpDownControl::Step(int delta) {
  // Read as the dialog reads it on OK, full-width digits (as an input method types them) too.
  if (const std::optional<long long> current = ParseDialogInteger(buddy_->text())) {
    pos_ = static_cast<int>(std::clamp<long long>(*current, low_, high_));
  }
  // With a range of 1 to 10, a typed 25 is clamped to 10, so a step down gives 9. A step up gives
  // 10, or 1 when wrapping. Text that is no number steps from the last pos_.
  int next = pos_ + delta;
  if (next > high_) next = wrap_ ? low_ : high_;
  if (next < low_) next = wrap_ ? high_ : low_;
  SetPos(next);
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == buddy_ && event->type() == QEvent::KeyPress) {
    int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? 1 : -1);
      // Swallows the key, so the edit does not handle it as well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ledboard
