#pragma once

#include <optional>
#include <string>

namespace ledboard {

// What to ask fontconfig for. With japanese, the language "ja" joins the family, so a family
// that is not installed (such as "ＭＳ ゴシック") finds a Japanese face rather than a Latin one.
struct FaceQuery {
  std::string family;  // UTF-8; empty for any
  bool japanese = false;
  bool monospace = false;
  int weight = 0;  // OpenType weight; 0 leaves it open
  bool italic = false;
  bool scalable = false;
  char32_t covering = 0;  // a character the face must have; 0 for none
};

struct MatchedFace {
  std::string file;
  int index = 0;
  std::string family;
  int weight = 0;  // fontconfig's weight scale
  int slant = 0;   // fontconfig's slant
  bool fixedPitch = false;
  bool coversJapanese = false;
  // What fontconfig asks to synthesise for a style the face lacks: emboldening, and a
  // transformation (a shear for an oblique) as xx, xy, yx, yy.
  bool embolden = false;
  double matrix[4] = {1, 0, 0, 1};
};

// The installed face fontconfig picks for the query (thread-safe). The first lookup after a
// release loads fontconfig's configuration, and so sees fonts installed since.
std::optional<MatchedFace> MatchFace(const FaceQuery& query);
// Lets go of the configuration the lookups loaded (thread-safe).
void ReleaseInstalledFonts();

}  // namespace ledboard
