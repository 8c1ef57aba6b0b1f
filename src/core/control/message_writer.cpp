/*
 * Checks a message text that comes from outside, chooses the encoding of its file and writes it.
 * Prepare does the checks and builds name and bytes without writing anything; Write puts them in
 * place, and SetMessage runs the two in order. The split lets a caller refuse bad input first and
 * write later on another thread. UnshowableText also serves notices, which have no file.
 */
#include "control/message_writer.h"

#include <cstdio>
#include <utility>

#include "encoding/utf8.h"
#include "playback/message_loader.h"
#include "playback/message_text.h"

namespace ledboard {
namespace {

// Put before a text that stays in UTF-8, so that the file's first three bytes tell its encoding.
constexpr char kBom[] = "\xEF\xBB\xBF";

// The first character a message may not hold, as U+XXXX; nothing when there is none.
std::optional<std::string> ForbiddenCharacter(const std::vector<Utf8Character>& characters) {
  for (const Utf8Character& c : characters) {
    // NUL counts too, as a std::string may hold it. DEL (0x7F) is tested apart because it lies
    // above the 0x20 limit. A bell is reported as U+0007.
    const bool control = c.code < 0x20 || c.code == 0x7F;
    if (control && c.code != '\t' && c.code != '\n' && c.code != '\r') {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c.code));
      return std::string(code);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<MessageKind> MessageKindNamed(std::string_view name) {
  if (name == "comment") return MessageKind::kStandard;
  if (name == "headline") return MessageKind::kHeadline;
  if (name == "comment_split") return MessageKind::kSplitRow;
  return std::nullopt;
}

std::string MessageFileName(MessageKind kind, int number) {
  const char* stem = kind == MessageKind::kStandard   ? "comment"
                     : kind == MessageKind::kHeadline ? "headline"
                                                      : "comment_split";
  return stem + std::to_string(number) + ".txt";
}

std::optional<std::string> UnshowableText(const std::string& text) {
  const std::optional<std::vector<Utf8Character>> characters = SplitUtf8(text);
  if (!characters) return "the text is not valid UTF-8";
  if (const std::optional<std::string> code = ForbiddenCharacter(*characters)) {
    return "the text holds a control character (" + *code +
           "); tab, line feed and carriage return are the only ones a message may hold";
  }
  return std::nullopt;
}

std::optional<MessageFile> MessageWriter::Prepare(MessageKind kind, int64_t number,
                                                  const std::string& text,
                                                  std::string& error) const {
  // Tested on the 64-bit value, so a huge number is refused before the cast to int at the end
  // could change it.
  if (number < 1 || number > 10) {
    error = "message " + std::to_string(number) + " does not exist: the numbers are 1 to 10";
    return std::nullopt;
  }
  if (std::optional<std::string> why = UnshowableText(text)) {
    error = *why;
    return std::nullopt;
  }
  // Shift-JIS where it gives back the very text, else UTF-8 marked as such.
  std::string bytes;
  const std::optional<std::string> shiftJis = codec_.Utf8ToCp932(text);
  // A conversion that succeeds may still change a character, so the result is converted back and
  // compared. "Hi" passes and takes 2 bytes; a text that does not pass takes its UTF-8 bytes plus
  // 3 for the mark.
  if (shiftJis && codec_.Cp932ToUtf8(*shiftJis) == text) {
    bytes = *shiftJis;
  } else {
    bytes = kBom + text;
  }
  if (bytes.size() > kMaxMessageFileBytes) {
    error = "the text is too large: " + std::to_string(bytes.size()) +
            " bytes in its file, more than the " + std::to_string(kMaxMessageFileBytes) +
            " the board reads";
    return std::nullopt;
  }
  // The second limit is on the Shift-JIS bytes the board gets from the file, so a UTF-8 file is
  // measured by its converted length, not its own.
  const std::size_t shown = MessageBytesFromFile(bytes, codec_).size();
  if (shown > kMaxMessageBytes) {
    error = "the text is too large: " + std::to_string(shown) +
            " bytes of Shift-JIS, more than the " + std::to_string(kMaxMessageBytes) +
            " a message holds";
    return std::nullopt;
  }
  return MessageFile{MessageFileName(kind, static_cast<int>(number)), std::move(bytes)};
}

std::optional<std::string> MessageWriter::Write(const MessageFile& file) {
  if (const std::optional<std::string> why = files_.WriteWhole(file.name, file.bytes)) {
    const std::string folder = files_.Folder();
    return "cannot write " + (folder.empty() ? file.name : folder + "/" + file.name) + ": " + *why;
  }
  return std::nullopt;
}

std::optional<std::string> MessageWriter::SetMessage(MessageKind kind, int64_t number,
                                                     const std::string& text) {
  std::string error;
  const std::optional<MessageFile> file = Prepare(kind, number, text, error);
  if (!file) return error;
  return Write(*file);
}

}  // namespace ledboard
