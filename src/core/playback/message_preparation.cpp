/*
 * Lays a numbered message, the current time or a notice out on the stage, and separately gives the
 * strips their colours. File messages pass through the loader first; the other two go straight to
 * the stage, with a description where a file's path would be. Laying out sets no colours, so a
 * caller makes both calls.
 */
#include "playback/message_preparation.h"

#include "playback/time_announcement.h"
#include "settings/settings_keys.h"

namespace ledboard {

void MessagePreparation::LayOut(LayoutKind kind, const std::string& name, bool startingUp) {
  LoadedText loaded = loader_.Load(name, startingUp);
  if (loaded.tooLarge) stage_.Blank32(12);
  // A file that could not be read gives empty text, which is laid out all the same.
  stage_.Layout(kind, loaded.text, loader_.Where(name));
}

void MessagePreparation::Standard(int n, bool startingUp) {
  LayOut(LayoutKind::kStandard, NumberedKey("comment%d.txt", n), startingUp);
}

void MessagePreparation::Split(int n) {
  LayOut(LayoutKind::kSplit, NumberedKey("headline%d.txt", n));
  // Has to come before the second layout, which goes over the first.
  stage_.KeepHeadline();
  LayOut(LayoutKind::kSplit, NumberedKey("comment_split%d.txt", n));
}

void MessagePreparation::Announcement() {
  stage_.Layout(LayoutKind::kStandard, TimeAnnouncementText(clock_.Now()), "the time announcement");
}

void MessagePreparation::Notice(const std::string& text) {
  stage_.Layout(LayoutKind::kStandard, text, "a notice");
}

void MessagePreparation::ShowStandardColors() {
  const auto s = settings_.Current();
  strips_.SetUpperColors(static_cast<uint8_t>(s->colorStdOff), static_cast<uint8_t>(s->colorStdOn),
                         static_cast<uint8_t>(s->colorStdBack));
}

void MessagePreparation::ShowSplitColors() {
  const auto s = settings_.Current();
  const auto back = static_cast<uint8_t>(s->colorSplitBack);
  strips_.SetLowerColors(static_cast<uint8_t>(s->colorLowerOff),
                         static_cast<uint8_t>(s->colorLowerOn), back);
  strips_.SetUpperColors(static_cast<uint8_t>(s->colorUpperOff),
                         static_cast<uint8_t>(s->colorUpperOn), back);
}

}  // namespace ledboard
