#include "playback/message_loader.h"

#include "playback/message_text.h"

namespace ledboard {

LoadedText MessageLoader::Load(const std::string& name, bool startingUp) {
  return FromFile(name, files_.ReadWhole(name, kMaxMessageFileBytes), startingUp);
}

LoadedText MessageLoader::FromFile(const std::string& name, const FileReadResult& file,
                                   bool startingUp) {
  switch (file.status) {
    case FileReadStatus::kOk: {
      std::string text =
          MessageBytesFromFile(std::string(file.bytes.begin(), file.bytes.end()), codec_);
      if (text.size() > kMaxMessageBytes) {
        Report(name, file, name + "のファイルが大きすぎます。", !startingUp);
        return LoadedText{{}, true};
      }
      if (unattended_) {
        MutexLock lock(mutex_);
        reported_.erase(name);  // read again: its next fault is news
      }
      return LoadedText{std::move(text), false};
    }
    case FileReadStatus::kTooLarge:
      Report(name, file, name + "のファイルが大きすぎます。", !startingUp);
      return LoadedText{{}, true};
    case FileReadStatus::kMissing:
      Report(name, file, name + "がありません。", false);
      return LoadedText{};
    case FileReadStatus::kError:
      break;
  }
  Report(name, file, name + "のファイルが大きすぎます。", false);
  return LoadedText{};
}

void MessageLoader::Report(const std::string& name, const FileReadResult& file,
                           const std::string& text, bool showPointer) {
  if (unattended_) {
    const Seen seen{file.status, file.size};
    {
      MutexLock lock(mutex_);
      auto [at, added] = reported_.try_emplace(name, seen);
      if (!added && at->second == seen) return;
      at->second = seen;
    }
    journal_.Write(text);
    return;
  }
  if (showPointer) window_.ShowPointer(true);
  window_.ShowMessage(text, "エラー発生！", MessageIcon::kWarning, MessageButtons::kOk);
}

}  // namespace ledboard
