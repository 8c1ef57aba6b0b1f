#pragma once

#include <QLineEdit>
#include <QWidget>

namespace ledboard {

// An up-down (spin) control at its buddy edit's right edge: its arrows and the buddy's arrow
// keys step the number in the buddy by one, wrapping at the ends of the range when asked.
class UpDownControl : public QWidget {
 public:
  UpDownControl(QLineEdit* buddy, QWidget* parent);

  void SetRange(int low, int high) {
    low_ = low;
    high_ = high;
  }
  void SetWrap(bool wrap) { wrap_ = wrap; }
  void SetPos(int pos);
  int Pos() const { return pos_; }
  QLineEdit* Buddy() const { return buddy_; }
  // One step up (+1) or down (-1), from the number the buddy shows.
  void Step(int delta);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* buddy_;
  int low_ = 0;
  int high_ = 100;
  int pos_ = 0;
  bool wrap_ = false;
};

}  // namespace ledboard
