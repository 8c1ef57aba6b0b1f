/*
 * Loads a named message file into the board's fixed text buffer and returns 1, or shows a warning,
 * empties the message and returns 0. Callers that ignore the result can still lay out the text,
 * because a failure leaves textLength at 0.
 */
#include <cstring>

#include "app/display_dialog.h"
#include "playback/message_text.h"

namespace ledboard {

int DisplayDialog::LoadMessageFile(std::string name) {
  WindowServices& window = platform_.window;
  FileReadResult file = platform_.files.ReadWhole(name, kMaxMessageBytes);
  switch (file.status) {
    case FileReadStatus::kOk: {
      std::string text = MessageBytesFromFile(std::string(file.bytes.begin(), file.bytes.end()));
      // ReadWhole limits the bytes of the file, not the converted text, so the length is limited
      // again before the copy into the buffer.
      std::size_t length = std::min<std::size_t>(text.size(), kMaxMessageBytes);
      std::memcpy(state_.textBuffer, text.data(), length);
      state_.textLength = static_cast<uint32_t>(length);
      return 1;
    }
    case FileReadStatus::kTooLarge:
      if (state_.startingUp == 0) window.ShowCursor(true);
      window.MessageBox(name + "のファイルが大きすぎます。", "エラー発生！", MessageIcon::kWarning,
                        MessageButtons::kOk);
      state_.textLength = 0;
      BlankSpan32(12);
      return 0;
    case FileReadStatus::kMissing:
      window.MessageBox(name + "がありません。", "エラー発生！", MessageIcon::kWarning,
                        MessageButtons::kOk);
      state_.textLength = 0;
      return 0;
    case FileReadStatus::kError:
      break;
  }
  window.MessageBox(name + "のファイルが大きすぎます。", "エラー発生！", MessageIcon::kWarning,
                    MessageButtons::kOk);
  state_.textLength = 0;
  return 0;
}

}  // namespace ledboard
