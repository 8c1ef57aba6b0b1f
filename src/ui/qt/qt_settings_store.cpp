#include "qt/qt_settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "encoding/half_width_numbers.h"

namespace ledboard {
namespace {

QString KeyOf(const std::string& section, const std::string& key) {
  return QString::fromStdString(section) + "/" + QString::fromStdString(key);
}

}  // namespace

QtSettingsStore::QtSettingsStore(const QString& applicationName)
    : make_([applicationName] {
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           "Kestrine", applicationName);
      }) {
  MutexLock lock(mutex_);
  settings_ = make_();
  Open();
}

QtSettingsStore::QtSettingsStore(const IniFile& file)
    : make_(
          [path = file.path] { return std::make_unique<QSettings>(path, QSettings::IniFormat); }) {
  MutexLock lock(mutex_);
  settings_ = make_();
  Open();
}

void QtSettingsStore::Open() {
  // A missing key gives its default, never a value from the organisation's or the system's
  // files that QSettings would otherwise fall back to.
  settings_->setFallbacksEnabled(false);
  settings_->allKeys();  // reads the file now, so that its status is known
  unreadable_ = settings_->status() == QSettings::FormatError;
}

QString QtSettingsStore::KeptCopy() const {
  MutexLock lock(mutex_);
  return keptCopy_;
}

void QtSettingsStore::KeepUnreadableFile() {
  if (!unreadable_) return;
  unreadable_ = false;
  const QString file = settings_->fileName();
  if (!QFileInfo::exists(file)) return;
  // The first free name: an older copy is never overwritten.
  QString copy = file + ".unreadable";
  for (int n = 2; QFileInfo::exists(copy); ++n) copy = file + ".unreadable." + QString::number(n);
  if (QFile::copy(file, copy)) {
    keptCopy_ = copy;
    std::fprintf(stderr, "ledboard: the settings file %s could not be read; kept as %s\n",
                 qPrintable(file), qPrintable(copy));
  } else {
    std::fprintf(stderr, "ledboard: the settings file %s could not be read, nor kept\n",
                 qPrintable(file));
  }
}

int32_t QtSettingsStore::ReadInt(const std::string& section, const std::string& key,
                                 int32_t defaultValue) {
  MutexLock lock(mutex_);
  QVariant value = settings_->value(KeyOf(section, key));
  if (!value.isValid() || value.typeId() == QMetaType::QStringList) return defaultValue;
  bool ok = false;
  // Digits as a Japanese input method types them count too.
  const QString text =
      QString::fromStdString(HalfWidthNumberText(value.toString().toStdString())).trimmed();
  qlonglong number = text.toLongLong(&ok);
  // A 32-bit value written signed or unsigned: 4294967295 reads as -1.
  if (!ok || number < INT32_MIN || number > UINT32_MAX) return defaultValue;
  return static_cast<int32_t>(static_cast<uint32_t>(number));
}

std::string QtSettingsStore::ReadString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue) {
  MutexLock lock(mutex_);
  QVariant value = settings_->value(KeyOf(section, key));
  if (!value.isValid()) return defaultValue;
  // An unquoted text with commas, as a person may write it by hand, reads as a list.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',').toStdString();
  return value.toString().toStdString();
}

void QtSettingsStore::WriteInt(const std::string& section, const std::string& key, int32_t value) {
  MutexLock lock(mutex_);
  KeepUnreadableFile();
  settings_->setValue(KeyOf(section, key), value);
  Flush();
}

void QtSettingsStore::WriteString(const std::string& section, const std::string& key,
                                  const std::string& value) {
  MutexLock lock(mutex_);
  KeepUnreadableFile();
  settings_->setValue(KeyOf(section, key), QString::fromStdString(value));
  Flush();
}

void QtSettingsStore::BeginWrites() {
  MutexLock lock(mutex_);
  if (openWrites_++ == 0) writeFailed_ = false;
}

bool QtSettingsStore::EndWrites() {
  MutexLock lock(mutex_);
  if (openWrites_ > 0) --openWrites_;
  return Flush() && !writeFailed_;
}

std::string QtSettingsStore::Location() const {
  MutexLock lock(mutex_);
  return settings_->fileName().toStdString();
}

bool QtSettingsStore::Flush() {
  if (openWrites_ > 0) return true;
  settings_->sync();
  if (settings_->status() == QSettings::NoError) return true;
  writeFailed_ = true;
  // QSettings keeps the first error it met for good: a fresh one over the same file tells the
  // next flush's own outcome. What could not be written is dropped with it; the board keeps
  // running on it until it ends.
  settings_ = make_();
  Open();
  return false;
}

}  // namespace ledboard
