#pragma once

#include "platform/clock.h"
#include "playback/message_loader.h"
#include "render/dot_strips.h"
#include "settings/board_settings.h"
#include "text/text_stage.h"

namespace ledboard {

// Makes message n ready to scroll: reads its files, lays them out and gives the strips its
// colours.
//
// Threads: the thread that shows messages (a playback or schedule worker, or the GUI thread at
// start-up).
class MessagePreparation {
 public:
  MessagePreparation(MessageLoader& loader, TextStage& stage, DotStrips& strips,
                     const BoardSettings& settings, Clock& clock)
      : loader_(loader), stage_(stage), strips_(strips), settings_(settings), clock_(clock) {}

  // "comment<n>.txt" as one 32-dot line.
  void Standard(int n, bool startingUp = false);
  // "headline<n>.txt" laid out and kept as the still upper row, then "comment_split<n>.txt"
  // laid out over it as the scrolling lower row.
  void Split(int n);
  // The time announcement of the current time as a standard message.
  void Announcement();
  // A notice (code page 932) as a standard message.
  void Notice(const std::string& text);
  void ShowStandardColors();
  // Lower strip first: the upper one's background moves the window's with it.
  void ShowSplitColors();

 private:
  void LayOut(LayoutKind kind, const std::string& name, bool startingUp = false);

  MessageLoader& loader_;
  TextStage& stage_;
  DotStrips& strips_;
  const BoardSettings& settings_;
  Clock& clock_;
};

}  // namespace ledboard
