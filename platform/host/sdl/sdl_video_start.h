// The start of SDL's video, the same for every SDL host: the hints that make it draw on the
// CPU and leave the signals alone, a compositor that would crash it left out, and the
// refusal of a driver that shows nothing.
#pragma once

#include <string>

#include "host/sdl/library_messages.h"

namespace host {

struct SdlVideoStart {
  bool started = false;              // SDL_Init(SDL_INIT_VIDEO) succeeded: SDL_Quit is due
  bool seatless_compositor = false;  // a compositor without a seat was left out
};

// Starts SDL's video; `hosted`: for a window of another program, whose X errors are ours to
// handle. Without `started`, the reason is in *error.
SdlVideoStart StartSdlVideo(bool hosted, const LibraryMessageSink& library_messages, std::string* error);

// Whether the driver SDL took shows a screen, or was asked for by name; else the reason in *error.
bool SdlDriverShowsAScreen(const SdlVideoStart& start, std::string* error);

}  // namespace host
