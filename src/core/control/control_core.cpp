/*
 * Takes the commands from outside, checks them, and hands what passes to the message writer, its
 * queue or the board. SetMessage prepares the file on the calling thread, so a refusal is known
 * before anything is queued; the write then follows on the queue's worker with a board, or at once
 * without one. The other commands need a board and turn its refusal into a journal line and a
 * return value. The pointers to queue, board and journal are set together or all left null, so
 * testing one tells about the other two.
 */
#include "control/control_core.h"

#include <utility>

#include "playback/message_loader.h"
#include "playback/message_text.h"

namespace ledboard {

std::string ControlCore::Refused(const std::string& command, const std::string& why) {
  if (journal_ != nullptr) journal_->Write(command + " refused: " + why);
  return why;
}

void ControlCore::SetMessage(std::string_view kind, int64_t number, const std::string& text,
                             Done done) {
  const std::string command = "set " + std::string(kind) + " " + std::to_string(number);
  const std::optional<MessageKind> known = MessageKindNamed(kind);
  if (!known) {
    done(Refused("set", "no kind of message is called \"" + std::string(kind) +
                            "\": the kinds are comment, headline and comment_split"));
    return;
  }
  std::string error;
  std::optional<MessageFile> file = writer_.Prepare(*known, number, text, error);
  if (!file) {
    done(Refused(command, error));
    return;
  }
  if (queue_ == nullptr) {
    done(writer_.Write(*file));
    return;
  }
  // The journal is safe from the writer thread.
  queue_->Write(std::move(*file), [journal = journal_, command,
                                   done = std::move(done)](const std::optional<std::string>& why) {
    // The journal pointer is used without a null test because a queue comes with a journal. It
    // must stay valid until the queued write has ended.
    if (why) journal->Write(command + " failed: " + *why);
    done(why);
  });
}

std::optional<std::string> ControlCore::Notify(const std::string& text) {
  // Returned without going through Refused: with no board there is no journal to write to.
  if (board_ == nullptr) return kNoBoard;
  if (text.empty()) return Refused("notify", "a notice needs a text");
  // Two limits apply: this one on the UTF-8 bytes before they are decoded, and a later one on the
  // Shift-JIS bytes the notice becomes.
  if (text.size() > kMaxMessageFileBytes) {
    return Refused("notify", "the text is too large: " + std::to_string(text.size()) +
                                 " bytes, more than the " + std::to_string(kMaxMessageFileBytes) +
                                 " a notice may hold");
  }
  if (std::optional<std::string> why = UnshowableText(text)) return Refused("notify", *why);
  // As a message file in UTF-8 shows it.
  std::string shown = MessageBytesFromFile("\xEF\xBB\xBF" + text, codec_);
  if (shown.size() > kMaxMessageBytes) {
    return Refused("notify", "the text is too large: " + std::to_string(shown.size()) +
                                 " bytes of Shift-JIS, more than the " +
                                 std::to_string(kMaxMessageBytes) + " a notice holds");
  }
  if (std::optional<std::string> why = board_->Notify(std::move(shown))) {
    return Refused("notify", *why);
  }
  return std::nullopt;
}

std::optional<std::string> ControlCore::Pause() {
  if (board_ == nullptr) return kNoBoard;
  if (std::optional<std::string> why = board_->Pause()) return Refused("pause", *why);
  return std::nullopt;
}

std::optional<std::string> ControlCore::Resume() {
  if (board_ == nullptr) return kNoBoard;
  if (std::optional<std::string> why = board_->Resume()) return Refused("resume", *why);
  return std::nullopt;
}

std::optional<std::string> ControlCore::SwitchDisplay(bool on) {
  if (board_ == nullptr) return kNoBoard;
  if (std::optional<std::string> why = board_->SwitchDisplay(on)) {
    return Refused(on ? "display on" : "display off", *why);
  }
  return std::nullopt;
}

std::optional<BoardState> ControlCore::State() const {
  if (board_ == nullptr) return std::nullopt;
  BoardState state = board_->State();
  // The board leaves this field to the journal, which is present whenever the board is.
  state.lastProblem = journal_->LastLine();
  return state;
}

}  // namespace ledboard
