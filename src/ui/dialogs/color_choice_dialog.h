#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QRadioButton>

namespace ledboard {

// The eight panel colours as radio buttons.
class ColorChoiceDialog : public QDialog {
 public:
  explicit ColorChoiceDialog(QWidget* owner = nullptr);

  int selection = -1;  // the checked colour 0 to 7, -1 for none

  int RunModal();
  QRadioButton* button(int color) const { return buttons_[color]; }

 private:
  QButtonGroup group_;
  QRadioButton* buttons_[8];
};

}  // namespace ledboard
