#pragma once

#include <cstdint>
#include <string>

namespace ledboard {

// The per-user settings: sections ("Data", "Font16", "Font32") of named values.
// Texts are UTF-8. A value that is missing or cannot be read gives the default; writes never
// throw and never block the board. Any thread may call.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual int32_t ReadInt(const std::string& section, const std::string& key,
                          int32_t defaultValue) = 0;
  virtual std::string ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) = 0;
  virtual void WriteInt(const std::string& section, const std::string& key, int32_t value) = 0;
  virtual void WriteString(const std::string& section, const std::string& key,
                           const std::string& value) = 0;
  // The writes between these two reach the file together, in one replacement of it: a reader
  // or a kill sees the old set or the new one. Pairs nest. EndWrites returns false when the
  // file could not be written; it is then left as it was.
  virtual void BeginWrites() {}
  virtual bool EndWrites() { return true; }
  // Where the settings are kept, for saying which file could not be written.
  virtual std::string Location() const { return {}; }
};

}  // namespace ledboard
