#pragma once

#include <QLineEdit>
#include <QString>
#include <limits>
#include <optional>

namespace ledboard {

class DialogServices;

// The integer a dialog edit holds: at most 31 characters are read; after optional blanks and
// tabs a decimal number with an optional sign (of any number of digits), then only blanks and
// tabs. Full-width digits, signs and blanks count as their ASCII forms. Nothing for an empty text,
// any other text, or a number outside [typeMin, typeMax] (a 16-bit field refuses what 16 bits
// cannot hold). A number beyond 64 bits comes back as the nearest 64-bit value, outside every range
// a dialog asks for.
std::optional<long long> ParseDialogInteger(
    const QString& text, long long typeMin = std::numeric_limits<long long>::min(),
    long long typeMax = std::numeric_limits<long long>::max());

// Reads one number edit by the dialogs' rule. On a text that is not a number, or one outside
// [low, high], it shows the message, puts the focus on the edit with its text selected and
// returns false. A number outside [low, high] that an int holds is still stored in value
// before the message.
bool ReadDialogNumber(DialogServices& services, QWidget* dialog, QLineEdit* edit, int low, int high,
                      int& value, long long typeMin = std::numeric_limits<long long>::min(),
                      long long typeMax = std::numeric_limits<long long>::max());

}  // namespace ledboard
