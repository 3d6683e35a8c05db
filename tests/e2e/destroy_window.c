/* destroy_window WINDOW: destroys a window of another client, as a misbehaving program on the
   same display could. Xlib's own error handler ends it when the window does not exist. */

#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: destroy_window WINDOW\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "destroy_window: cannot open the display\n");
    return 1;
  }
  XDestroyWindow(display, (Window)strtoul(argv[1], NULL, 0));
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
