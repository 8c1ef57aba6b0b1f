#pragma once

#include <memory>
#include <mutex>

#include "platform/glyph_source.h"

namespace ledboard {

// A font object that the rasterisers use and that a font change replaces or a glyph error
// releases; empty after a release until it is created again.
class FontSlot {
 public:
  std::shared_ptr<FontObject> Get() const {
    std::lock_guard lock(mutex_);
    return font_;
  }
  void Set(std::shared_ptr<FontObject> font) {
    std::lock_guard lock(mutex_);
    font_ = std::move(font);
  }
  void Release() { Set(nullptr); }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<FontObject> font_;
};

}  // namespace ledboard
