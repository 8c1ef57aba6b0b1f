#pragma once

#include <QColor>
#include <QDeadlineTimer>
#include <string>
#include <vector>

#include "e2e/board_session.h"

namespace ledboard::testing {

inline const QRgb kBlue = qRgb(0, 0, 255);
inline const QRgb kRed = qRgb(255, 0, 0);
inline const QRgb kWhite = qRgb(255, 255, 255);
inline const QRgb kBlack = qRgb(0, 0, 0);

// Lit columns of a row range, leftmost first (-1 when none).
inline int LeftmostLit(const PanelDots& d, QRgb lit, int top = 0, int bottom = 31) {
  for (int c = 0; c < 48; ++c)
    for (int r = top; r <= bottom; ++r)
      if (d.Lit(c, r, lit)) return c;
  return -1;
}

inline int RightmostLit(const PanelDots& d, QRgb lit) {
  for (int c = 47; c >= 0; --c)
    for (int r = 0; r < 32; ++r)
      if (d.Lit(c, r, lit)) return c;
  return -1;
}

inline bool RowsEqual(const PanelDots& a, const PanelDots& b, int top, int bottom) {
  for (int c = 0; c < 48; ++c)
    for (int r = top; r <= bottom; ++r)
      if (a.dot[c][r] != b.dot[c][r]) return false;
  return true;
}

// Every dot's middle shows the lit or the unlit colour, and the gaps the background: nothing
// left over from another frame, no background where a dot belongs.
inline bool OnlyDots(const PanelDots& d, QRgb lit = kBlue, QRgb unlit = kWhite) {
  for (int c = 0; c < 48; ++c)
    for (int r = 0; r < 32; ++r)
      if (!d.Lit(c, r, lit) && !d.Lit(c, r, unlit)) return false;
  return d.gap == kBlack;
}

// The lit dots of columns [first, last] as one picture, to compare a glyph between frames.
inline std::vector<bool> LitBlock(const PanelDots& d, int first, int last, QRgb lit = kBlue) {
  std::vector<bool> block;
  for (int c = first; c <= last; ++c)
    for (int r = 0; r < 32; ++r) block.push_back(d.Lit(c, r, lit));
  return block;
}

}  // namespace ledboard::testing

namespace ledboard::testing {

// Follows one glyph across the panel over `frames` pictures that the board held still for (two
// shots alike in a row), each unlike the one before: in each, every dot is drawn lit or unlit, and
// wherever the glyph lies whole inside the panel it is the same glyph, with no column left behind
// by an earlier frame. Empty when all held; else what went wrong.
inline std::string FollowGlyph(BoardSession& s, int frames) {
  std::vector<bool> glyph;
  std::vector<int> places;
  QDeadlineTimer deadline(90000);
  PanelDots last = s.Shot();
  PanelDots counted = last;
  int seen = 0;
  while (seen < frames && !deadline.hasExpired()) {
    const PanelDots now = s.Shot();
    if (!(now == last)) {
      last = now;
      continue;
    }
    if (seen > 0 && now == counted) continue;
    counted = now;
    const int left = LeftmostLit(now, kBlue);
    const int right = RightmostLit(now, kBlue);
    if (left <= 0 || right >= 47) continue;
    ++seen;
    if (!OnlyDots(now)) return "frame " + std::to_string(seen) + ": a dot neither lit nor unlit";
    const std::vector<bool> block = LitBlock(now, left, right);
    if (glyph.empty()) glyph = block;
    if (block != glyph) {
      return "frame " + std::to_string(seen) + ": the glyph at columns " + std::to_string(left) +
             "-" + std::to_string(right) + " is not the one first seen";
    }
    if (places.empty() || places.back() != left) places.push_back(left);
  }
  if (seen < frames) return "only " + std::to_string(seen) + " frames with the glyph inside";
  if (places.size() < 3) return "the glyph did not move";
  return {};
}

}  // namespace ledboard::testing
