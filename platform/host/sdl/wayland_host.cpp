/*
 * Runs a full Wayland window for the platform: it connects, binds the compositor's globals, opens
 * the window and then turns compositor events into queued input events. The order is fixed: open()
 * calls bind_globals() and then open_window(), which returns only after the first configure has
 * given the window a size. After that wait() is the loop that drives it all, through dispatch(),
 * key repeats and settle(). Listeners mostly just record state or push to pending_, and wait()
 * hands events out one at a time. A signal pipe wakes the loop when the run is to end.
 */
#include "host/sdl/wayland_host.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "host/end_signals.h"
#include "host/exit_status.h"
#include "host/input_events.h"
#include "host/sdl/library_messages.h"
#include "host/sdl/wayland_presenter.h"
#include "host/sdl/wayland_seat_listeners.h"
#include "host/sdl/wayland_shm_buffers.h"
#include "host/sdl/wayland_window_host.h"
#include "keyboard-shortcuts-inhibit-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace host {
namespace {

// The pointer is the `this` that was given when the listener was added, so the host must stay at
// one address while its proxies live.
WaylandWindowHost& HostOf(void* data) { return *static_cast<WaylandWindowHost*>(data); }

void Global(void* host, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  HostOf(host).global(registry, name, interface, version);
}
void GlobalRemoved(void* host, wl_registry*, uint32_t name) { HostOf(host).global_removed(name); }
// libwayland keeps the address of a listener table and copies nothing, so these tables have static
// lifetime.
constexpr wl_registry_listener kRegistryListener{&Global, &GlobalRemoved};

// A client that does not answer a ping may be treated by the compositor as hung.
void Ping(void*, xdg_wm_base* wm_base, uint32_t serial) { xdg_wm_base_pong(wm_base, serial); }
constexpr xdg_wm_base_listener kWmBaseListener{&Ping};

void SurfaceConfigure(void* host, xdg_surface*, uint32_t serial) { HostOf(host).surface_configured(serial); }
constexpr xdg_surface_listener kSurfaceListener{&SurfaceConfigure};

void ToplevelConfigure(void* host, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
  HostOf(host).toplevel_configured(width, height);
}
void ToplevelClose(void* host, xdg_toplevel*) { HostOf(host).toplevel_closed(); }
// The table needs entries for these two, but they belong to later versions of xdg-shell than the
// version 1 bound in global().
void ToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void ToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
constexpr xdg_toplevel_listener kToplevelListener{&ToplevelConfigure, &ToplevelClose, &ToplevelBounds,
                                                  &ToplevelCapabilities};

// Binds `interface` at the highest version that both sides know, at most `most`.
template <typename Proxy>
Proxy* Bind(wl_registry* registry, uint32_t name, const wl_interface& interface, uint32_t offered, uint32_t most) {
  // With `most` 4, a compositor that offers 6 gives version 4, and one that offers 3 gives version
  // 3. Asking for more than is offered is a protocol error that ends the connection.
  return static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, std::min(offered, most)));
}

bool Is(const char* interface, const wl_interface& known) { return std::strcmp(interface, known.name) == 0; }

}  // namespace

std::unique_ptr<ScreenHost> OpenWaylandHost(const SdlWindowOptions& options, std::string* error) {
  auto host = std::make_unique<WaylandWindowHost>();
  // On failure the destructor runs on a host that is only partly set up, which is why it tests
  // each handle before it destroys it.
  if (!host->open(options, error)) return nullptr;
  return host;
}

WaylandWindowHost::WaylandWindowHost() : keyboard_([this](InputEvent event) { push(std::move(event)); }) {}

WaylandWindowHost::~WaylandWindowHost() {
  audio_.stop();
  SDL_Quit();  // the sound's, where it started
  // This comes before the pipe is closed, so that a late signal does not write to a descriptor
  // number that may by then belong to something else.
  WakeOnEndSignal(-1);
  for (const int fd : {wake_read_fd_, wake_write_fd_})
    if (fd >= 0) close(fd);
  // These hold proxies made from the globals below, so they go first.
  mirrors_.reset();
  presenter_.reset();
  cursors_.reset();
  clipboard_.reset();
  if (data_device_manager_ != nullptr) wl_data_device_manager_destroy(data_device_manager_);
  if (pointer_ != nullptr) wl_pointer_destroy(pointer_);
  if (keyboard_device_ != nullptr) wl_keyboard_destroy(keyboard_device_);
  if (shortcuts_inhibitor_ != nullptr) zwp_keyboard_shortcuts_inhibitor_v1_destroy(shortcuts_inhibitor_);
  if (shortcuts_manager_ != nullptr) zwp_keyboard_shortcuts_inhibit_manager_v1_destroy(shortcuts_manager_);
  // xdg-shell demands this order: the toplevel before its xdg_surface, that before the wl_surface,
  // and wm_base only after all the surfaces made from it.
  if (toplevel_ != nullptr) xdg_toplevel_destroy(toplevel_);
  if (xdg_surface_ != nullptr) xdg_surface_destroy(xdg_surface_);
  if (surface_ != nullptr) wl_surface_destroy(surface_);
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  outputs_.clear();
  if (wm_base_ != nullptr) xdg_wm_base_destroy(wm_base_);
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  // The connection goes last, as every destroy request above is sent through it.
  if (display_ != nullptr) wl_display_disconnect(display_);
}

bool WaylandWindowHost::open(const SdlWindowOptions& options, std::string* error) {
  // SIGTERM and SIGINT are the run's end (EndSignals): the sound's SDL leaves them alone.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  RouteLibraryMessages(options.library_messages);
  int pipe_fds[2];
  // Non-blocking at both ends: the loop that empties the pipe in dispatch() stops when nothing is
  // left, and a write to a full pipe cannot hang.
  if (pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    *error = std::string("cannot open the screen: ") + std::strerror(errno);
    return false;
  }
  wake_read_fd_ = pipe_fds[0];
  wake_write_fd_ = pipe_fds[1];
  WakeOnEndSignal(wake_write_fd_);
  display_ = wl_display_connect(nullptr);
  if (display_ == nullptr) {
    *error = "cannot open the screen: no Wayland compositor answers";
    return false;
  }
  return bind_globals(error) && open_window(options, error);
}

// Called once for each global, at the start and whenever one appears later. The first of each kind
// is kept and further ones are ignored, except for outputs, which are all collected. The version
// limits keep the compositor from sending events that the listeners have no entry for.
void WaylandWindowHost::global(wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  if (Is(interface, wl_compositor_interface) && compositor_ == nullptr)
    compositor_ = Bind<wl_compositor>(registry, name, wl_compositor_interface, version, 4);
  else if (Is(interface, wl_shm_interface) && shm_ == nullptr)
    shm_ = Bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
  else if (Is(interface, xdg_wm_base_interface) && wm_base_ == nullptr)
    wm_base_ = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 1);
  else if (Is(interface, zwp_keyboard_shortcuts_inhibit_manager_v1_interface) && shortcuts_manager_ == nullptr)
    shortcuts_manager_ = Bind<zwp_keyboard_shortcuts_inhibit_manager_v1>(
        registry, name, zwp_keyboard_shortcuts_inhibit_manager_v1_interface, version, 1);
  else if (Is(interface, wl_data_device_manager_interface) && data_device_manager_ == nullptr)
    data_device_manager_ = Bind<wl_data_device_manager>(registry, name, wl_data_device_manager_interface, version, 3);
  else if (Is(interface, wl_output_interface)) {
    outputs_.add(registry, name, version);
    outputs_changed_ = true;
  } else if (Is(interface, wl_seat_interface) && seat_ == nullptr) {
    // The same number that Bind() arrives at: a seat offered at version 8 is bound, and
    // remembered, as 5.
    seat_version_ = std::min(version, 5u);
    seat_ = Bind<wl_seat>(registry, name, wl_seat_interface, version, 5);
  }
}

void WaylandWindowHost::global_removed(uint32_t name) {
  if (outputs_.remove(name)) outputs_changed_ = true;
}

bool WaylandWindowHost::bind_globals(std::string* error) {
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  // The registry announces its globals before it answers the roundtrip, so after this a null
  // pointer means that the compositor does not have that global.
  if (wl_display_roundtrip(display_) < 0) {
    *error = "cannot open the screen: the Wayland compositor ended the connection";
    return false;
  }
  if (compositor_ == nullptr || wm_base_ == nullptr || shm_ == nullptr) {
    *error = "cannot open the screen: the Wayland compositor offers no desktop windows (xdg-shell) or shared memory";
    return false;
  }
  xdg_wm_base_add_listener(wm_base_, &kWmBaseListener, this);
  if (seat_ != nullptr) ListenToSeat(seat_, *this);
  cursors_ = std::make_unique<WaylandCursors>(compositor_, shm_);
  // The clipboard belongs to a seat, so without one, or without the manager, clipboard_ stays
  // empty and the clipboard calls do nothing.
  if (data_device_manager_ != nullptr && seat_ != nullptr)
    clipboard_ = std::make_unique<WaylandClipboard>(display_, data_device_manager_, seat_);
  std::unique_ptr<ShmBuffers> buffers = ShmBuffers::Open(display_);
  if (buffers == nullptr) {
    *error = "cannot open the screen: the Wayland compositor's shared memory cannot be had";
    return false;
  }
  surface_ = wl_compositor_create_surface(compositor_);
  // The presenter asks for the window's size through this function, so it sees the current value
  // after each configure and not the one at its making.
  presenter_ = MakeWaylandPresenter(surface_, std::move(buffers), [this](int* width, int* height) {
    *width = window_.width;
    *height = window_.height;
  });
  return true;
}

bool WaylandWindowHost::open_window(const SdlWindowOptions& options, std::string* error) {
  // A window shows the screen at its whole scale; a full-screen one as large as it fits.
  whole_scale_ = !options.full_screen;
  // A missing scale and one below 1 both become 1. A screen of 320 by 200 at scale 3 gives a
  // natural size of 960 by 600, used when the compositor leaves the size to us.
  scale_ = options.full_screen ? 1 : std::max(options.scale.value_or(1), 1);
  if (options.width && options.height) {
    width_ = *options.width;
    height_ = *options.height;
    natural_size_ = {width_ * scale_, height_ * scale_};
  }
  xdg_surface_ = xdg_wm_base_get_xdg_surface(wm_base_, surface_);
  xdg_surface_add_listener(xdg_surface_, &kSurfaceListener, this);
  toplevel_ = xdg_surface_get_toplevel(xdg_surface_);
  xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
  xdg_toplevel_set_title(toplevel_, options.title.c_str());
  xdg_toplevel_set_app_id(toplevel_, "quarle");
  // The saver over the desktop covers every output; the first is the one it bounces on.
  const WaylandOutput* first_output = outputs_.first();
  // Full screen without a size of its own is the case that covers all outputs: the window takes
  // the first and the mirrors show the same picture on the rest. width_ stays 0 until the first
  // configure fills it.
  if (options.full_screen && !options.width && first_output != nullptr) {
    primary_output_ = first_output->name;
    mirrors_ = std::make_unique<WaylandMirrorWindows>(display_, compositor_, wm_base_, options.title,
                                                      [this] { push(TerminateEvent("window closed")); });
  }
  // A null output leaves the choice to the compositor.
  if (options.full_screen)
    xdg_toplevel_set_fullscreen(toplevel_, primary_output_ != 0 ? first_output->output : nullptr);
  // Asks the compositor to leave its own shortcuts to this window; where the protocol is not
  // offered, the window opens without it.
  if (options.full_screen && shortcuts_manager_ != nullptr && seat_ != nullptr)
    shortcuts_inhibitor_ =
        zwp_keyboard_shortcuts_inhibit_manager_v1_inhibit_shortcuts(shortcuts_manager_, surface_, seat_);
  wl_surface_commit(surface_);  // no buffer yet: the compositor answers with the first configure
  // No buffer may be attached before the first configure is acknowledged, so the window is not
  // usable until this loop ends.
  while (!configured_)
    if (wl_display_dispatch(display_) < 0) {
      *error = "cannot open the screen: the Wayland compositor ended the connection";
      return false;
    }
  cursors_->set_shape(StockCursor::arrow);
  follow_outputs();
  return true;
}

void WaylandWindowHost::follow_outputs() {
  // The flag is cleared even when there are no mirrors, for which changes of outputs do not
  // matter. The handlers only set it, so several changes in one dispatch are handled together
  // here.
  if (!std::exchange(outputs_changed_, false) || mirrors_ == nullptr) return;
  const WaylandOutput* first = outputs_.first();
  const bool primary_present = std::ranges::any_of(
      outputs_.all(), [this](const std::unique_ptr<WaylandOutput>& output) { return output->name == primary_output_; });
  // With outputs 5 and 9 and the window on 5, the loss of 5 makes 9 the primary. follow() gets the
  // new primary, so 9 no longer counts as one to mirror. If no output is left, the old name stays
  // and the next one to appear takes the window.
  if (!primary_present && first != nullptr) {
    // The window's output went: it fills the first of those left, instead of that one's mirror.
    primary_output_ = first->name;
    xdg_toplevel_set_fullscreen(toplevel_, first->output);
    wl_surface_commit(surface_);
  }
  mirrors_->follow(outputs_, primary_output_);
}

void WaylandWindowHost::settle() {
  follow_outputs();
  // Judged after the whole batch of events: if focused_ is set again by then, the keyboard came
  // straight back and no deactivate is reported. The note of its leaving is cleared either way.
  if (!std::exchange(keyboard_leaving_, false) || focused_) return;
  deactivated_ = true;
  push(EventOf(InputEvent::Kind::deactivate));
}

// Settles the window's size, from the first of these that has one: the size the compositor asked
// for, the natural size, the first output's size, and 640 by 480. The acknowledgement comes first,
// so that the next commit counts as the answer to this configure.
void WaylandWindowHost::surface_configured(uint32_t serial) {
  xdg_surface_ack_configure(xdg_surface_, serial);
  Size size = asked_size_;
  if (size.width <= 0 || size.height <= 0) size = natural_size_;
  const WaylandOutput* output = outputs_.first();
  if ((size.width <= 0 || size.height <= 0) && output != nullptr) size = {output->width, output->height};
  if (size.width <= 0 || size.height <= 0) size = {640, 480};
  const bool first = !std::exchange(configured_, true);
  // Compositors also send a configure for changes other than size, such as focus; those need no
  // new picture.
  if (!first && size.width == window_.width && size.height == window_.height) return;
  window_ = size;
  // Only the first size is taken over as the screen's. A later configure changes window_ alone,
  // and the placement fits the screen into it.
  if (width_ == 0) {  // the saver over the desktop, at the output's size
    width_ = size.width;
    height_ = size.height;
  }
  if (first) return;  // the platform presents its first screen next
  // The buffer that the platform drew in may go with the old size.
  if (mirrors_ != nullptr) mirrors_->forget_screen();
  presenter_->window_resized();
  // Nothing has been presented yet in some cases, and then there is nothing to draw again.
  if (presented_) presenter_->redraw(placement_of(presented_->width, presented_->height));
}

void WaylandWindowHost::toplevel_closed() { push(TerminateEvent("window closed")); }

ScreenPlacement WaylandWindowHost::placement_of(int screen_width, int screen_height) const {
  return {screen_width, screen_height, window_.width, window_.height, whole_scale_};
}

void WaylandWindowHost::present(const SurfaceView& screen, std::span<const Rect> damaged) {
  // The screen's own size: while a resize is on its way to the platform, the host's
  // differs from that of the screen being shown.
  presented_ = Size{screen.width, screen.height};
  presenter_->present(screen, damaged, placement_of(screen.width, screen.height));
  if (mirrors_ != nullptr) mirrors_->present(screen, damaged);
}

uint32_t* WaylandWindowHost::screen_memory(int width, int height) {
  // The placement is the same that present() computes for a screen of this size, so the memory
  // suits the picture that is shown from it.
  return presenter_->screen_memory(width, height, placement_of(width, height));
}

// The one clock for wait() deadlines and key repeats; it is steady, so a change of the system time
// does not disturb them.
uint64_t WaylandWindowHost::now_ms() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

// Returns one event, the end of the run or a timeout. Queued events go first, even when the end is
// already known, and the end goes before the deadline. Each turn then sleeps in dispatch() until
// something comes or the next time is due.
WaitResult WaylandWindowHost::wait(std::optional<uint64_t> deadline_ms) {
  audio_.rest_if_done();
  DeliverLibraryMessages();
  for (;;) {
    if (!pending_.empty()) {
      WaitResult result{WaitResult::Kind::event, std::move(pending_.front()), 0};
      pending_.pop_front();
      return result;
    }
    if (std::optional<WaitResult> end = end_of_run()) return *end;
    const uint64_t now = now_ms();
    keyboard_.repeat_until(now);
    // A repeat that just fell due is handed out before the deadline is looked at.
    if (!pending_.empty()) continue;
    if (deadline_ms && now >= *deadline_ms) return {WaitResult::Kind::timeout, {}, 0};
    std::optional<uint64_t> until = deadline_ms;
    if (const std::optional<uint64_t> repeat = keyboard_.next_repeat_ms())
      until = std::min(until.value_or(*repeat), *repeat);
    // At 1000 with a deadline of 1500 and a repeat due at 1030, the sleep is 30 ms. A time already
    // past gives 0, no time at all gives -1, which waits without limit, and very long waits are
    // cut to what an int holds.
    const int timeout = until ? static_cast<int>(std::min<uint64_t>(*until > now ? *until - now : 0, INT_MAX)) : -1;
    if (!dispatch(timeout)) connection_lost_ = true;
    settle();
  }
}

std::optional<WaitResult> WaylandWindowHost::end_of_run() {
  int status = 0;
  const char* reason = nullptr;
  if (const int signal = PendingEndSignal()) {
    // The shell's convention for a death by signal: SIGTERM, 15, gives 143. A signal takes
    // precedence over a lost connection.
    status = 128 + signal;
    reason = EndSignalReason(signal);
  } else if (connection_lost_) {
    status = kTerminatedExitStatus;
    reason = "the compositor ended the connection";
  } else {
    return std::nullopt;
  }
  if (ended_) ended_(status, reason);
  return WaitResult{WaitResult::Kind::end, {}, status};
}

// Waits up to `timeout_ms` for the compositor or the wake pipe and runs the handlers for what
// came. False means that the connection is lost. It returns early when handlers have queued an
// event, so that wait() delivers it without sleeping.
bool WaylandWindowHost::dispatch(int timeout_ms) {
  if (wl_display_dispatch_pending(display_) < 0) return false;
  if (!pending_.empty()) return true;
  // Reading can be prepared only while the queue is empty, so what is queued is dispatched until
  // it is.
  while (wl_display_prepare_read(display_) != 0)
    if (wl_display_dispatch_pending(display_) < 0) return false;
  if (!pending_.empty()) {
    // Each successful prepare must be matched by a read or a cancel, or a later read could block.
    wl_display_cancel_read(display_);
    return true;
  }
  // Sent before the sleep, as the compositor cannot answer requests that are still in our buffer.
  wl_display_flush(display_);  // what does not fit now goes with the next
  pollfd fds[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {wake_read_fd_, POLLIN, 0}};
  const int ready = poll(fds, 2, timeout_ms);
  if (ready > 0 && (fds[0].revents & POLLIN) != 0) {
    // This only fills the queue; the handlers run in the last line of this method.
    if (wl_display_read_events(display_) < 0) return false;
  } else {
    wl_display_cancel_read(display_);
    if (ready > 0 && (fds[0].revents & (POLLERR | POLLHUP)) != 0) return false;
  }
  char drained[16];
  // Bytes left in the pipe would make every later poll() return at once. The signal itself is not
  // in them: end_of_run() asks for it.
  while (read(wake_read_fd_, drained, sizeof drained) > 0) {
  }
  return wl_display_dispatch_pending(display_) >= 0;
}

std::optional<Point> WaylandWindowHost::pointer_position() {
  // The position is kept after the pointer leaves, so this is empty only before the first report.
  if (!pointer_known_) return std::nullopt;  // until it enters the window
  return pointer_last_;
}

void WaylandWindowHost::warp_cursor(int x, int y) {
  // No client moves the pointer on Wayland; the platform knows of its cursor's move already.
  pointer_last_ = {x, y};
}

void WaylandWindowHost::put_clipboard_text(const std::string& utf8) {
  if (clipboard_) clipboard_->put(utf8, input_serial_);
}

std::optional<std::string> WaylandWindowHost::clipboard_text() {
  if (!clipboard_) return std::nullopt;
  return clipboard_->text();
}

void WaylandWindowHost::show_cursor(bool visible) { cursors_->set_visible(visible); }

void WaylandWindowHost::set_cursor_shape(StockCursor shape) { cursors_->set_shape(shape); }

void WaylandWindowHost::report_pointer_at(int32_t window_x, int32_t window_y) {
  std::optional<Point> mirrored;
  // A point over a mirror is converted by the mirrors; for any other surface they give nothing and
  // the window's own placement is used.
  if (mirrors_ != nullptr) mirrored = mirrors_->screen_point(pointer_surface_, window_x, window_y);
  const Point at = mirrored.value_or(placement_of(width_, height_).to_screen(window_x, window_y));
  // Several window pixels can fall on one screen pixel, so moves that do not change the screen
  // point are dropped. The first report always goes out.
  if (pointer_known_ && at.x == pointer_last_.x && at.y == pointer_last_.y) return;
  pointer_known_ = true;
  pointer_last_ = at;
  push(MoveEvent(at.x, at.y));
}

}  // namespace host
