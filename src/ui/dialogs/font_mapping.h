#pragma once

#include <QFont>

#include "model/font_description.h"

namespace ledboard {

// The font a FontDescription describes, as the font dialog shows it.
QFont QFontOfDescription(const FontDescription& font);
// Fills every field of a FontDescription from the font the user picked: the height as the negative
// pixel height, width 0, weight, italic, underline, strike-out, character set 128 when the font
// covers Japanese, fixed pitch for a monospace font, and the face name in code page 932.
FontDescription DescriptionOfQFont(const QFont& font);

}  // namespace ledboard
