#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "control/board_commands.h"
#include "control/board_state.h"
#include "control/message_file_queue.h"
#include "control/message_writer.h"
#include "control/recording_journal.h"
#include "platform/text_codec.h"

namespace ledboard {

// The commands that reach the board from outside, and their rules, whatever brought them (the
// command line, the session bus): set a message, show a notice, pause, resume, report the
// state. Transports parse their input and call this; they add no rule of their own.
//
// With a running board, messages are written through the queue, commands go to the board, and
// what is refused is also written to the board's journal, whose last line the state reports.
// Without one (a command run with no board serving the folder), messages are written at once
// and the rest is refused.
//
// Threads: the GUI thread (the thread that runs the commands line's work, without a board);
// `done` may be called on the queue's writer thread.
class ControlCore {
 public:
  using Done = MessageFileQueue::Done;

  ControlCore(MessageWriter& writer, const TextCodec& codec, MessageFileQueue& queue,
              BoardCommands& board, RecordingJournal& journal)
      : writer_(writer), codec_(codec), queue_(&queue), board_(&board), journal_(&journal) {}
  // No board: messages only, written at once.
  ControlCore(MessageWriter& writer, const TextCodec& codec) : writer_(writer), codec_(codec) {}

  // kind: "comment", "headline" or "comment_split"; number 1 to 10; text in UTF-8. done hears
  // why the message was not set, or nothing once its file is written.
  void SetMessage(std::string_view kind, int64_t number, const std::string& text, Done done);
  // The rest return why they were refused, or nothing.
  // A notice of an empty text is refused: it would show nothing.
  std::optional<std::string> Notify(const std::string& text);
  std::optional<std::string> Pause();
  std::optional<std::string> Resume();
  std::optional<std::string> SwitchDisplay(bool on);
  // Nothing without a board.
  std::optional<BoardState> State() const;

 private:
  // Says a refusal in the journal (with a board) and hands it back.
  std::string Refused(const std::string& command, const std::string& why);

  MessageWriter& writer_;
  const TextCodec& codec_;
  MessageFileQueue* queue_ = nullptr;
  BoardCommands* board_ = nullptr;
  RecordingJournal* journal_ = nullptr;
};

// What a command that needs a running board says without one.
inline constexpr char kNoBoard[] = "no board is running";

}  // namespace ledboard
