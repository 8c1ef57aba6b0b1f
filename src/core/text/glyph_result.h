/*
 * Tells whether a glyph was drawn or why not.
 */
#pragma once

namespace ledboard {

enum GlyphResult : int { GlyphDone = 0, GlyphUnavailable = 1, GlyphTooLarge = 2 };

}  // namespace ledboard
