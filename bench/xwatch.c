/* xwatch: watches the X display from outside a program, for the whole-program measurement.
 *
 *   xwatch first-frame [-v] [-s SHOT.ppm] [-t SECONDS] PROGRAM [ARGS...]
 *     Starts PROGRAM and prints the milliseconds from its start until what it has drawn covers
 *     the whole display, then ends it. The display's root window is watched with the DAMAGE
 *     extension, which reports every rectangle drawn into it or its windows; a window mapped
 *     without a background adds none, so the first full cover is the first whole presented frame.
 *     -s writes the display as it is at that moment; -v lists every damaged rectangle.
 *     Exits 1 if the program ends or draws no whole frame within the time (20 s by default).
 *
 *   xwatch wait X Y W H RRGGBB MIN [SECONDS]
 *     Waits until at least MIN pixels of the box lie near the colour (each channel within 31),
 *     looking every 50 ms; prints the count. Exits 1 if that does not happen within the time
 *     (10 s by default).
 */

#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static Display* open_display(void) {
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "xwatch: cannot open the display %s\n", getenv("DISPLAY") ? getenv("DISPLAY") : "(unset)");
    exit(1);
  }
  return dpy;
}

static unsigned channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  int shift = __builtin_ctzl(mask);
  unsigned long v = (pixel & mask) >> shift, max = mask >> shift;
  return (unsigned)(v * 255 / max);
}

/* Top-level windows still showing (a program ended before may not be gone yet). */
static int viewable_windows(Display* dpy, Window root) {
  Window r, parent, *children = NULL;
  unsigned n = 0;
  int count = 0;
  if (!XQueryTree(dpy, root, &r, &parent, &children, &n)) return 0;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable) ++count;
  }
  if (children) XFree(children);
  return count;
}

static void wait_until_bare(Display* dpy, Window root, double timeout_ms) {
  const double end = now_ms() + timeout_ms;
  while (viewable_windows(dpy, root) > 0 && now_ms() < end) usleep(10000);
}

static int write_ppm(Display* dpy, Window root, int w, int h, const char* path) {
  XImage* im = XGetImage(dpy, root, 0, 0, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
  if (!im) return -1;
  FILE* f = fopen(path, "wb");
  if (!f) {
    XDestroyImage(im);
    return -1;
  }
  fprintf(f, "P6\n%d %d\n255\n", w, h);
  unsigned char* row = malloc((size_t)w * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      unsigned long p = XGetPixel(im, x, y);
      row[x * 3] = (unsigned char)channel(p, im->red_mask);
      row[x * 3 + 1] = (unsigned char)channel(p, im->green_mask);
      row[x * 3 + 2] = (unsigned char)channel(p, im->blue_mask);
    }
    fwrite(row, 3, (size_t)w, f);
  }
  free(row);
  XDestroyImage(im);
  return fclose(f);
}

static void end_child(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 300; ++i) {
    if (waitpid(pid, NULL, WNOHANG) == pid) return;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, NULL, 0);
}

static int first_frame(int argc, char** argv) {
  const char* shot = NULL;
  double timeout_s = 20;
  int verbose = 0, opt;
  while ((opt = getopt(argc, argv, "+vs:t:")) != -1) {
    switch (opt) {
      case 'v': verbose = 1; break;
      case 's': shot = optarg; break;
      case 't': timeout_s = atof(optarg); break;
      default: return 2;
    }
  }
  if (optind >= argc) {
    fprintf(stderr, "xwatch first-frame: no program given\n");
    return 2;
  }
  Display* dpy = open_display();
  int damage_event, damage_error;
  if (!XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
    fprintf(stderr, "xwatch: the display has no DAMAGE extension\n");
    return 1;
  }
  Window root = DefaultRootWindow(dpy);
  const int w = DisplayWidth(dpy, DefaultScreen(dpy)), h = DisplayHeight(dpy, DefaultScreen(dpy));
  wait_until_bare(dpy, root, 3000);
  Damage damage = XDamageCreate(dpy, root, XDamageReportRawRectangles);
  XSync(dpy, True); /* whatever was drawn before the start is not the program's */

  const double start = now_ms();
  if (verbose) fprintf(stderr, "  started at %.2f ms of the monotonic clock\n", start);
  pid_t pid = fork();
  if (pid < 0) {
    perror("xwatch: fork");
    return 1;
  }
  if (pid == 0) {
    close(ConnectionNumber(dpy));
    execvp(argv[optind], argv + optind);
    fprintf(stderr, "xwatch: cannot start %s: %s\n", argv[optind], strerror(errno));
    _exit(127);
  }

  Region drawn = XCreateRegion();
  double first_damage = -1, whole = -1;
  int status = 0;
  while (whole < 0) {
    if (now_ms() - start > timeout_s * 1e3) {
      fprintf(stderr, "xwatch: %s drew no whole frame within %g s\n", argv[optind], timeout_s);
      end_child(pid);
      return 1;
    }
    if (waitpid(pid, &status, WNOHANG) == pid) {
      fprintf(stderr, "xwatch: %s ended (status %d) before drawing a whole frame\n", argv[optind],
              WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
      return 1;
    }
    if (!XPending(dpy)) {
      struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
      poll(&p, 1, 20);
      continue;
    }
    XEvent e;
    XNextEvent(dpy, &e);
    if (e.type != damage_event + XDamageNotify) continue;
    const double t = now_ms() - start;
    XDamageNotifyEvent* d = (XDamageNotifyEvent*)&e;
    if (verbose) {
      fprintf(stderr, "  %8.2f ms: %dx%d+%d+%d\n", t, d->area.width, d->area.height, d->area.x, d->area.y);
    }
    if (first_damage < 0) first_damage = t;
    XRectangle r = d->area;
    XUnionRectWithRegion(&r, drawn, drawn);
    if (XRectInRegion(drawn, 0, 0, (unsigned)w, (unsigned)h) == RectangleIn) whole = t;
  }
  if (verbose) {
    /* What the program had spent by then: CPU time of all its threads and minor page faults. */
    char path[64], buf[1024];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE* f = fopen(path, "r");
    if (f && fgets(buf, sizeof buf, f)) {
      unsigned long minflt = 0, utime = 0, stime = 0;
      const char* p = strrchr(buf, ')');
      if (p && sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %lu %*u %*u %*u %lu %lu", &minflt, &utime, &stime) == 3) {
        fprintf(stderr, "  by then: %.0f ms of CPU, %lu page faults\n", (utime + stime) * 1e3 / sysconf(_SC_CLK_TCK),
                minflt);
      }
    }
    if (f) fclose(f);
  }
  if (shot && write_ppm(dpy, root, w, h, shot) != 0) fprintf(stderr, "xwatch: cannot write %s\n", shot);
  printf("%.2f\n", whole);
  if (verbose) fprintf(stderr, "  first damage at %.2f ms, whole display at %.2f ms\n", first_damage, whole);
  fflush(stdout);
  end_child(pid);
  XDamageDestroy(dpy, damage);
  XDestroyRegion(drawn);
  wait_until_bare(dpy, root, 3000);
  XCloseDisplay(dpy);
  return 0;
}

static int parse_colour(const char* s, unsigned rgb[3]) {
  char* end;
  unsigned long v = strtoul(s, &end, 16);
  if (*end || strlen(s) != 6) return -1;
  rgb[0] = (v >> 16) & 0xFF;
  rgb[1] = (v >> 8) & 0xFF;
  rgb[2] = v & 0xFF;
  return 0;
}

static int wait_colour(int argc, char** argv) {
  if (argc < 7) {
    fprintf(stderr, "usage: xwatch wait X Y W H RRGGBB MIN [SECONDS]\n");
    return 2;
  }
  const int x = atoi(argv[1]), y = atoi(argv[2]), w = atoi(argv[3]), h = atoi(argv[4]);
  unsigned want[3];
  if (parse_colour(argv[5], want) != 0 || w <= 0 || h <= 0) {
    fprintf(stderr, "xwatch wait: bad box or colour\n");
    return 2;
  }
  const int min = atoi(argv[6]);
  const double timeout_s = argc > 7 ? atof(argv[7]) : 10;
  Display* dpy = open_display();
  Window root = DefaultRootWindow(dpy);
  const double end = now_ms() + timeout_s * 1e3;
  int n = 0;
  for (;;) {
    XImage* im = XGetImage(dpy, root, x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    n = 0;
    if (im) {
      for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
          unsigned long p = XGetPixel(im, i, j);
          const int dr = (int)channel(p, im->red_mask) - (int)want[0];
          const int dg = (int)channel(p, im->green_mask) - (int)want[1];
          const int db = (int)channel(p, im->blue_mask) - (int)want[2];
          if (abs(dr) <= 31 && abs(dg) <= 31 && abs(db) <= 31) ++n;
        }
      }
      XDestroyImage(im);
    }
    if (n >= min) break;
    if (now_ms() > end) {
      printf("%d\n", n);
      XCloseDisplay(dpy);
      return 1;
    }
    usleep(50000);
  }
  printf("%d\n", n);
  XCloseDisplay(dpy);
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 2 && strcmp(argv[1], "first-frame") == 0) return first_frame(argc - 1, argv + 1);
  if (argc >= 2 && strcmp(argv[1], "wait") == 0) return wait_colour(argc - 1, argv + 1);
  fprintf(stderr,
          "usage: xwatch first-frame [-v] [-s SHOT.ppm] [-t SECONDS] PROGRAM [ARGS...]\n"
          "       xwatch wait X Y W H RRGGBB MIN [SECONDS]\n");
  return 2;
}
