#include "playback/message_loader.h"

#include "playback/message_text.h"

namespace ledboard {

LoadedText MessageLoader::Load(const std::string& name, bool startingUp) {
  return FromFile(name, files_.ReadWhole(name, kMaxMessageFileBytes), startingUp);
}

LoadedText MessageLoader::FromFile(const std::string& name, const FileReadResult& file,
                                   bool startingUp) {
  auto report = [&](const std::string& text) {
    window_.ShowMessage(text, "エラー発生！", MessageIcon::kWarning, MessageButtons::kOk);
  };
  auto tooLarge = [&] {
    if (!startingUp) window_.ShowPointer(true);
    report(name + "のファイルが大きすぎます。");
    return LoadedText{{}, true};
  };
  switch (file.status) {
    case FileReadStatus::kOk: {
      std::string text =
          MessageBytesFromFile(std::string(file.bytes.begin(), file.bytes.end()), codec_);
      if (text.size() > kMaxMessageBytes) return tooLarge();
      return LoadedText{std::move(text), false};
    }
    case FileReadStatus::kTooLarge:
      return tooLarge();
    case FileReadStatus::kMissing:
      report(name + "がありません。");
      return LoadedText{};
    case FileReadStatus::kError:
      break;
  }
  report(name + "のファイルが大きすぎます。");
  return LoadedText{};
}

}  // namespace ledboard
