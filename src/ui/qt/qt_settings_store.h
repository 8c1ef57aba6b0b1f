#pragma once

#include <QSettings>
#include <functional>
#include <memory>

#include "platform/mutex.h"
#include "platform/settings_store.h"

namespace ledboard {

// The settings in QSettings' native format under "Kestrine" and the program's name
// ($XDG_CONFIG_HOME/Kestrine/<program>.conf on Linux), and in that one file only: no other
// file fills in missing keys. A write outside BeginWrites/EndWrites is flushed at once, a set
// of them together; each flush replaces the file through a temporary one, so the old file is
// never truncated. A file that cannot be parsed is read as defaults and kept beside itself
// before the first write replaces it.
class QtSettingsStore : public SettingsStore {
 public:
  explicit QtSettingsStore(const QString& applicationName);
  // A store in an INI file of its own (tests).
  struct IniFile {
    QString path;
  };
  explicit QtSettingsStore(const IniFile& file);

  int32_t ReadInt(const std::string& section, const std::string& key,
                  int32_t defaultValue) override;
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) override;
  void WriteInt(const std::string& section, const std::string& key, int32_t value) override;
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override;
  void BeginWrites() override;
  bool EndWrites() override;
  std::string Location() const override;

  // Where a file that could not be read was kept ("<file>.unreadable"); empty when none.
  QString KeptCopy() const;

 private:
  void Open() REQUIRES(mutex_);
  // Writes what is pending unless a set of writes is open; false when the file could not be
  // written.
  bool Flush() REQUIRES(mutex_);
  // Before the first write over a file that could not be read: keeps a copy of it.
  void KeepUnreadableFile() REQUIRES(mutex_);

  mutable Mutex mutex_;
  std::function<std::unique_ptr<QSettings>()> make_;
  std::unique_ptr<QSettings> settings_ GUARDED_BY(mutex_);
  int openWrites_ GUARDED_BY(mutex_) = 0;
  bool writeFailed_ GUARDED_BY(mutex_) = false;  // since the outermost BeginWrites
  bool unreadable_ GUARDED_BY(mutex_) = false;
  QString keptCopy_ GUARDED_BY(mutex_);
};

}  // namespace ledboard
