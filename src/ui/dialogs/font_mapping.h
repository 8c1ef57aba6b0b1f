#pragma once

#include <QFont>

#include "model/log_font.h"

namespace ledboard {

// The font a LogFont describes, as the font dialog shows it.
QFont QFontFromLogFont(const LogFont& font);
// Fills every field of a LogFont from the font the user picked: the height as the negative
// pixel height, width 0, weight, italic, underline, strike-out, character set 128 when the font
// covers Japanese, fixed pitch for a monospace font, and the face name in code page 932.
LogFont LogFontFromQFont(const QFont& font);

}  // namespace ledboard
