// A window of another program that the SDL host draws into: the one a screen-saver daemon
// made for its savers, or the root window. Such a window is handed over by its X11 id, so
// this is X11's business alone.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>
#include <optional>
#include <string>

namespace host {

// Called before SDL_Init, so that SDL's own handlers hand on to these. An X error about
// the hosted window means that it has gone; the loss of the X server ends the program at
// once (status 1) with a sentence on standard error, instead of leaving it to wait forever.
void InstallX11ErrorHandlers();

// The window to draw into: `window_id`, or the root window when there is none. Nothing
// (and a sentence in *error) when no X server answers or no such window exists.
std::optional<unsigned long> FindHostedWindow(std::optional<uint64_t> window_id, std::string* error);

// Once SDL has taken the window: from now on this program hears only of the window's size,
// its exposure and its end, never of the keyboard or the mouse, which are its owner's.
void WatchHostedWindow(SDL_Window* window, unsigned long window_id);

// The window has gone: it was destroyed, or an X error named it.
bool HostedWindowGone();

}  // namespace host
