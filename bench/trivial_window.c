/* The least a program can do to show a frame the way pelkin does: SDL opens the same kind of
 * window (borderless at 0,0 covering the display, asking for the full-screen state, without a
 * taskbar button), the frame is drawn into the window's own surface (no GPU renderer) and
 * presented once; the program then waits to be closed. The whole-program measurement times
 * pelkin's first frame against this one's. */

#include <SDL.h>
#include <stdio.h>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    fprintf(stderr, "trivial_window: cannot open the display: %s\n", SDL_GetError());
    return 1;
  }
  /* Without a window system SDL falls back to drawing nowhere, where there is nothing to time. */
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) {
    fprintf(stderr, "trivial_window: cannot open the display: no window system found\n");
    SDL_Quit();
    return 1;
  }
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    fprintf(stderr, "trivial_window: no display mode: %s\n", SDL_GetError());
    return 1;
  }
  const Uint32 flags =
      SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_SKIP_TASKBAR;
  SDL_Window* window = SDL_CreateWindow("trivial_window", 0, 0, mode.w, mode.h, flags);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : NULL;
  if (!surface) {
    fprintf(stderr, "trivial_window: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0, 64, 128));
  SDL_UpdateWindowSurface(window);
  SDL_Event e;
  while (SDL_WaitEvent(&e)) {
    if (e.type == SDL_QUIT) break;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(window);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
