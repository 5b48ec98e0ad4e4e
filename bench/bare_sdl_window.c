/* A full-screen SDL window that shows nothing, as a program of its own: the floor of the
 * saver's memory, what SDL's window costs before quarle draws anything. Where SDL made the
 * window an OpenGL one (Wayland), OpenGL is unloaded at once, as quarle unloads it. Runs
 * until SIGTERM or SIGINT. Usage: bare_sdl_window */
#include <SDL.h>
#include <signal.h>
#include <stdio.h>

static volatile sig_atomic_t ended;

static void End(int signal_number) {
  (void)signal_number;
  ended = 1;
}

int main(void) {
  signal(SIGTERM, End);
  signal(SIGINT, End);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480,
                                        SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (window == NULL) {
    fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) != 0) SDL_GL_UnloadLibrary();
  SDL_Event event;
  /* The signal's flag is looked at between events, at least every tenth of a second. */
  while (!ended) SDL_WaitEventTimeout(&event, 100);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
