#pragma once

#include <QRect>
#include <QString>
#include <vector>

#include "e2e/nested_compositor_session.h"

namespace ledboard::testing {

// weston with its desktop shell, nested in a private X server (its X11 back end); where it
// stacks and places its windows comes from its scene graph (weston-debug).
class WestonSession : public NestedCompositorSession {
 public:
  WestonSession();

  // A window of weston's scene, from the top of its stacking down.
  struct View {
    QString title;
    unsigned layer = 0;  // the layer's position: weston's full-screen layer is 0xb0000000
    QRect rect;
  };
  std::vector<View> Views();

  static constexpr unsigned kFullScreenLayer = 0xb0000000;

 protected:
  bool WindowShown(const QString& titleRegex) override;
};

}  // namespace ledboard::testing
