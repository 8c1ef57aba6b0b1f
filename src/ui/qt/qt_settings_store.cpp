#include "qt/qt_settings_store.h"

#include <QStringList>

namespace ledboard {
namespace {

QString KeyOf(const std::string& section, const std::string& key) {
  return QString::fromStdString(section) + "/" + QString::fromStdString(key);
}

}  // namespace

QtSettingsStore::QtSettingsStore(const QString& applicationName)
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            "Kestrine", applicationName)) {}

QtSettingsStore::QtSettingsStore(const IniFile& file)
    : settings_(std::make_unique<QSettings>(file.path, QSettings::IniFormat)) {}

int32_t QtSettingsStore::ReadInt(const std::string& section, const std::string& key,
                                 int32_t defaultValue) {
  std::lock_guard lock(mutex_);
  QVariant value = settings_->value(KeyOf(section, key));
  if (!value.isValid() || value.typeId() == QMetaType::QStringList) return defaultValue;
  bool ok = false;
  qlonglong number = value.toString().trimmed().toLongLong(&ok);
  // A 32-bit value, signed or unsigned as the registry would hold it.
  if (!ok || number < INT32_MIN || number > UINT32_MAX) return defaultValue;
  return static_cast<int32_t>(static_cast<uint32_t>(number));
}

std::string QtSettingsStore::ReadString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue) {
  std::lock_guard lock(mutex_);
  QVariant value = settings_->value(KeyOf(section, key));
  if (!value.isValid()) return defaultValue;
  // An unquoted text with commas, as a person may write it by hand, reads as a list.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',').toStdString();
  return value.toString().toStdString();
}

void QtSettingsStore::WriteInt(const std::string& section, const std::string& key, int32_t value) {
  std::lock_guard lock(mutex_);
  settings_->setValue(KeyOf(section, key), value);
  settings_->sync();
}

void QtSettingsStore::WriteString(const std::string& section, const std::string& key,
                                  const std::string& value) {
  std::lock_guard lock(mutex_);
  settings_->setValue(KeyOf(section, key), QString::fromStdString(value));
  settings_->sync();
}

}  // namespace ledboard
