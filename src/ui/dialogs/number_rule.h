#pragma once

#include <QLineEdit>
#include <QString>
#include <optional>

namespace ledboard {

class DialogServices;

// The integer a dialog edit holds: at most 31 characters are read; after optional blanks and
// tabs a decimal number with an optional sign, then only blanks and tabs. Nothing for an empty
// text, any other text, or a number outside [minimum, maximum] of its storage type.
std::optional<long long> ParseDialogInteger(const QString& text, long long typeMin,
                                            long long typeMax);

// Reads one number edit by the dialogs' rule. On a text that is not a number, or one outside
// [low, high], it shows the message, puts the focus on the edit with its text selected and
// returns false. An out-of-range number is still stored in value before the message.
bool ReadDialogNumber(DialogServices& services, QWidget* dialog, QLineEdit* edit, int low, int high,
                      int& value, long long typeMin = INT32_MIN, long long typeMax = INT32_MAX);

}  // namespace ledboard
