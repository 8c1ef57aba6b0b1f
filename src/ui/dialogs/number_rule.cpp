/*
 * Reads integers from dialog edits in two steps: ParseDialogInteger judges the text alone, and
 * ReadDialogNumber adds the range check, the message and the return of the focus to the edit.
 */
#include "dialogs/number_rule.h"

#include <climits>

#include "dialogs/application_name.h"
#include "dialogs/dialog_services.h"
#include "encoding/half_width_numbers.h"

namespace ledboard {

std::optional<long long> ParseDialogInteger(const QString& text, long long typeMin,
                                            long long typeMax) {
  const QString s = QString::fromStdString(HalfWidthNumberText(text.left(31).toStdString()));
  auto blank = [&](int i) { return s[i] == ' ' || s[i] == '\t'; };
  int i = 0;
  while (i < s.size() && blank(i)) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const int firstDigit = i;
  long long value = 0;
  // Below this bound value * 10 + 9 still fits in 64 bits. From there on further digits are passed
  // over without being added, which leaves a value far outside an int, and negating it cannot
  // overflow.
  constexpr long long kMost = std::numeric_limits<long long>::max() / 10 - 9;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    if (value < kMost) value = value * 10 + (s[i].unicode() - '0');  // saturates
    ++i;
  }
  // A sign or blanks without a digit, such as "-", are no number.
  if (i == firstDigit) return std::nullopt;
  while (i < s.size() && blank(i)) ++i;
  if (i != s.size()) return std::nullopt;
  if (negative) value = -value;
  if (value < typeMin || value > typeMax) return std::nullopt;
  return value;
}

bool ReadDialogNumber(DialogServices& services, QWidget* dialog, QLineEdit* edit, int low, int high,
                      int& value, long long typeMin, long long typeMax) {
  std::optional<long long> number = ParseDialogInteger(edit->text(), typeMin, typeMax);
  QString message;
  if (!number) {
    message = "整数を入力してください。";
  } else {
    // With a range of 0 to 23, "24" sets value to 24 and is then refused; "abc" leaves value as it
    // was.
    if (*number >= INT_MIN && *number <= INT_MAX) value = static_cast<int>(*number);
    if (*number >= low && *number <= high) return true;
    message = QString("%1 から %2 までの整数を入力してください。").arg(low).arg(high);
  }
  services.Message(dialog, message, ApplicationName(),
                   number ? MessageIcon::kWarning : MessageIcon::kNone, MessageButtons::kOk);
  edit->setFocus();
  edit->selectAll();
  return false;
}

}  // namespace ledboard
