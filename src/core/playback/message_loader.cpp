/*
 * Reads a message file, converts its bytes to the board's encoding and turns each failure into an
 * empty text plus a report. Load passes what it read to FromFile, where size can fail twice: at
 * the read limit on disk bytes, then at the message limit after conversion. Report shows a message
 * box or, when unattended, writes to the journal, using a map of the last fault per name to hold
 * back repeats.
 */
#include "playback/message_loader.h"

#include "playback/message_text.h"

namespace ledboard {
namespace {

constexpr char kMissingBox[] = "がありません。";
constexpr char kTooLargeBox[] = "のファイルが大きすぎます。";

// The journal's reason for a file that could not be read.
std::string FaultReason(const FileReadResult& file) {
  // Adds the detail only when there is one: "not readable: Permission denied", otherwise just "not
  // readable".
  const auto with = [&file](const char* what) {
    return file.detail.empty() ? std::string(what) : std::string(what) + ": " + file.detail;
  };
  switch (file.status) {
    case FileReadStatus::kMissing:
      return with("missing");
    case FileReadStatus::kNotReadable:
      return with("not readable");
    case FileReadStatus::kNotRegular:
      return with("not a regular file");
    case FileReadStatus::kOutsideFolder:
      return with("a link out of the folder");
    case FileReadStatus::kTooLarge:
      return "too large: " + std::to_string(file.size) + " bytes, more than any message of " +
             std::to_string(kMaxMessageBytes) + " bytes takes";
    case FileReadStatus::kOk:
    case FileReadStatus::kError:
      break;
  }
  return with("could not be read");
}

}  // namespace

LoadedText MessageLoader::Load(const std::string& name, bool startingUp) {
  return FromFile(name, files_.ReadWhole(name, kMaxMessageFileBytes), startingUp);
}

std::string MessageLoader::Where(const std::string& name) const {
  const std::string folder = files_.Folder();
  return folder.empty() ? name : folder + ": " + name;
}

LoadedText MessageLoader::FromFile(const std::string& name, const FileReadResult& file,
                                   bool startingUp) {
  switch (file.status) {
    case FileReadStatus::kOk: {
      std::string text =
          MessageBytesFromFile(std::string(file.bytes.begin(), file.bytes.end()), codec_);
      // A file within the disk limit can still be too long: 3000 single-byte characters pass the
      // read limit of 6144 but exceed 2047 here.
      if (text.size() > kMaxMessageBytes) {
        Report(name, file, name + kTooLargeBox,
               "too large: its " + std::to_string(file.size) + " bytes make " +
                   std::to_string(text.size()) + " bytes of Shift-JIS, more than the " +
                   std::to_string(kMaxMessageBytes) + " a message holds",
               !startingUp);
        return LoadedText{{}, true};
      }
      if (unattended_) {
        MutexLock lock(mutex_);
        reported_.erase(name);  // read again: its next fault is news
      }
      return LoadedText{std::move(text), false};
    }
    case FileReadStatus::kTooLarge:
      Report(name, file, name + kTooLargeBox, FaultReason(file), !startingUp);
      return LoadedText{{}, true};
    case FileReadStatus::kMissing:
    case FileReadStatus::kNotReadable:
    case FileReadStatus::kNotRegular:
    case FileReadStatus::kOutsideFolder:
      Report(name, file, name + kMissingBox, FaultReason(file), false);
      return LoadedText{};
    case FileReadStatus::kError:
      break;
  }
  // A failed read shares the too-large box text, but tooLarge stays false, so the caller can tell
  // the two apart.
  Report(name, file, name + kTooLargeBox, FaultReason(file), false);
  return LoadedText{};
}

void MessageLoader::Report(const std::string& name, const FileReadResult& file,
                           const std::string& box, const std::string& why, bool showPointer) {
  if (unattended_) {
    const Seen seen{file.status, file.size};
    {
      MutexLock lock(mutex_);
      auto [at, added] = reported_.try_emplace(name, seen);
      // A file still missing equals its stored entry and returns; one that was 7000 bytes and is
      // now 8000 differs, so it is stored and reported again.
      if (!added && at->second == seen) return;
      at->second = seen;
    }
    // Written after the lock is released, so a slow journal does not hold up other users of the
    // map.
    journal_.Write(Where(name) + ": " + why);
    return;
  }
  // Shown for the box only: the board goes on under a hidden pointer.
  if (showPointer) window_.ShowPointer(true);
  window_.ShowMessage(box, "エラー発生！", MessageIcon::kWarning, MessageButtons::kOk);
  if (showPointer) window_.ShowPointer(false);
}

}  // namespace ledboard
