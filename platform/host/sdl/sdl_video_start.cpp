#include "host/sdl/sdl_video_start.h"

#include <SDL.h>

#include <cstdlib>

#include "host/sdl/sdl_video_driver.h"
#include "host/sdl/sdl_x11_shutdown.h"
#include "host/sdl/wayland_seat_probe.h"
#include "host/sdl/x11_hosted_window.h"

namespace host {
namespace {

std::string AllVideoDrivers() {
  std::string all;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) all += std::string(i ? "," : "") + SDL_GetVideoDriver(i);
  return all;
}

// SDL 2.26 crashes in SDL_Init on a compositor without a seat; such a compositor is left
// out of the drivers that SDL may try (*left_out). False, with the reason in *error, when
// no other driver is left to try.
bool LeaveOutSeatlessCompositor(bool* left_out, std::string* error) {
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  const std::string drivers = requested != nullptr && *requested != '\0' ? requested : AllVideoDrivers();
  if (!NamesDriver(drivers, "wayland")) return true;
  {
    const QuietWaylandProbe quiet;  // no compositor there is no news
    if (ProbeWaylandCompositor() != WaylandCompositor::without_seat) return true;
  }
  *left_out = true;
  const std::string others = WithoutDriver(drivers, "wayland");
  if (others.empty()) {
    *error = "cannot open the screen: " + SeatlessCompositorMessage();
    return false;
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, others.c_str(), SDL_HINT_OVERRIDE);
  return true;
}

bool InitVideo(std::string* error) {
  bool ready = false;
  {
    const QuietWaylandProbe probe;  // SDL asks for a compositor wherever X11 fails
    ready = SDL_Init(SDL_INIT_VIDEO) == 0;
  }
  DeliverLibraryMessages();
  if (!ready) *error = std::string("cannot open the screen: ") + SDL_GetError();
  return ready;
}

}  // namespace

SdlVideoStart StartSdlVideo(bool hosted, const LibraryMessageSink& library_messages, std::string* error) {
  // Our window does not keep the desktop's own screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Draw with the CPU straight into the window's shared-memory image. Where OpenGL itself
  // runs on the CPU (virtual X servers, many virtual machines), its full-screen composition
  // costs several times more than the whole saver; the environment's SDL_RENDER_DRIVER and
  // SDL_FRAMEBUFFER_ACCELERATION still choose otherwise.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SIGTERM and SIGINT are the run's end (EndSignals), never SDL_QUIT: that is a close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (hosted) InstallX11ErrorHandlers();  // before SDL opens its connections
  IgnoreSendEventsToGoneWindows();        // before SDL's own handler, which hands on to it
  RouteLibraryMessages(library_messages);
  SdlVideoStart start;
  if (!LeaveOutSeatlessCompositor(&start.seatless_compositor, error)) return start;
  start.started = InitVideo(error);
  if (!start.started && start.seatless_compositor)
    *error = NoDisplayMessage(start.seatless_compositor);  // the others failed too
  return start;
}

bool SdlDriverShowsAScreen(const SdlVideoStart& start, std::string* error) {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && (!ShowsNoScreen(driver) || NamesDriver(requested ? requested : "", driver))) return true;
  *error = NoDisplayMessage(start.seatless_compositor);
  return false;
}

}  // namespace host
