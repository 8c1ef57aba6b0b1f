#pragma once

#include <map>
#include <string>

#include "panel/column_buffer.h"
#include "platform/files.h"
#include "platform/journal.h"
#include "platform/mutex.h"
#include "platform/text_codec.h"
#include "platform/window_services.h"

namespace ledboard {

// A message file's text, at most 2047 bytes of code page 932 (in whichever encoding the file
// holds it).
struct LoadedText {
  std::string text;       // empty when the file could not be read
  bool tooLarge = false;  // the file was larger than a message may be
};

inline constexpr std::size_t kMaxMessageBytes = kMaxTextBytes;
// The most a file may hold on disk: a message of 2047 bytes of code page 932 in UTF-8, where a
// character takes up to three bytes for each of its code page bytes, after a byte-order mark.
// Whether it fits is told after conversion.
inline constexpr std::size_t kMaxMessageFileBytes = 3 * kMaxMessageBytes + 3;

// Reads message files and says what went wrong where it happens: "…がありません。" for a file
// that cannot be opened (missing, not readable, not a regular file, a link out of the folder),
// "…のファイルが大きすぎます。" for one too large or that fails to read. An unattended board
// writes one line to the journal instead, once until that file changes, naming the folder, the
// file and what is wrong with it, and goes on.
//
// Threads: the thread that shows a message; what was reported is under the lock.
class MessageLoader {
 public:
  MessageLoader(Files& files, WindowServices& window, const TextCodec& codec, Journal& journal,
                bool unattended)
      : files_(files), window_(window), codec_(codec), journal_(journal), unattended_(unattended) {}

  // startingUp: the first message at start-up, while the pointer is not yet hidden.
  LoadedText Load(const std::string& name, bool startingUp = false);
  // The same for what reading the file gave, already in memory.
  LoadedText FromFile(const std::string& name, const FileReadResult& file, bool startingUp = false);
  // The folder and the file, as the journal names them: "/srv/board: comment4.txt".
  std::string Where(const std::string& name) const;

 private:
  // What a file looked like when its fault was last reported.
  struct Seen {
    FileReadStatus status;
    uint64_t size;
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  // box: the box's text; why: the journal's reason.
  void Report(const std::string& name, const FileReadResult& file, const std::string& box,
              const std::string& why, bool showPointer) EXCLUDES(mutex_);

  Files& files_;
  WindowServices& window_;
  const TextCodec& codec_;
  Journal& journal_;
  const bool unattended_;
  Mutex mutex_;
  std::map<std::string, Seen> reported_ GUARDED_BY(mutex_);  // unattended: by file name
};

}  // namespace ledboard
