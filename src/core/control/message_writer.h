#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/text_codec.h"

namespace ledboard {

// The three kinds of message file, by the names that commands give them.
enum class MessageKind { kStandard, kHeadline, kSplitRow };
// "comment", "headline" or "comment_split"; nothing for another name.
std::optional<MessageKind> MessageKindNamed(std::string_view name);
// The file of message n of a kind: "comment3.txt", "headline3.txt", "comment_split3.txt".
std::string MessageFileName(MessageKind kind, int number);

// A message file ready to be written: its name and its bytes.
struct MessageFile {
  std::string name;
  std::string bytes;
};

// Sets a message from outside the board (a command, the session bus) by writing its file, so
// that every rule of message files holds for it: the board reads it at that message's next pass,
// and boards that share the folder read it too.
//
// The text comes as UTF-8. It is written in Shift-JIS when that holds it exactly (every
// character maps, and reads back as itself: a yen sign, which Shift-JIS would turn into a
// backslash, keeps it in UTF-8), else as UTF-8 with a byte-order mark, which no reader can take
// for Shift-JIS. The file goes in place at once (Files::WriteWhole). Refused, with nothing
// written: a number outside 1 to 10, text that is not valid UTF-8, a NUL byte or a control
// character other than tab, line feed and carriage return (which lay out as blank cells), and
// a text that makes more than the 2047 bytes of Shift-JIS a message holds (or a file larger
// than the board reads). An empty text is an empty message.
//
// Threads: any; it keeps no state.
class MessageWriter {
 public:
  MessageWriter(Files& files, const TextCodec& codec) : files_(files), codec_(codec) {}

  // The file to write, or why the text is refused (as error, with nothing).
  std::optional<MessageFile> Prepare(MessageKind kind, int64_t number, const std::string& text,
                                     std::string& error) const;
  // Writes a prepared file; returns why it could not be, or nothing.
  std::optional<std::string> Write(const MessageFile& file);
  // Both: returns why the message was not set, or nothing when its file is written.
  std::optional<std::string> SetMessage(MessageKind kind, int64_t number, const std::string& text);

 private:
  Files& files_;
  const TextCodec& codec_;
};

// Why a text may not be shown, as a message or a notice: not valid UTF-8, or a control
// character other than tab, line feed and carriage return. Nothing when it may.
std::optional<std::string> UnshowableText(const std::string& text);

}  // namespace ledboard
