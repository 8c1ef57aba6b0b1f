// Prints the X screen saver's state on $DISPLAY: "on" while it blanks the screen, else "off".
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  if (info == nullptr || !XScreenSaverQueryInfo(display, DefaultRootWindow(display), info))
    return 2;
  std::puts(info->state == ScreenSaverOn ? "on" : "off");
  XFree(info);
  XCloseDisplay(display);
  return 0;
}
