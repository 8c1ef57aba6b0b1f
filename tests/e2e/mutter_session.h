#pragma once

#include <QColor>
#include <QRect>

#include "e2e/nested_compositor_session.h"

namespace ledboard::testing {

// GNOME's compositor (mutter) nested in a private X server. mutter tells no client of its
// windows, so where one lies is read off the screen.
class MutterSession : public NestedCompositorSession {
 public:
  MutterSession();

  // The smallest rectangle of the screen holding every pixel of a colour that the panel never
  // shows (a dialog's background); empty when there is none.
  QRect AreaOf(QRgb colour);

 protected:
  // Never: no window of mutter's can be named from outside.
  bool WindowShown(const QString&) override { return false; }
};

}  // namespace ledboard::testing
