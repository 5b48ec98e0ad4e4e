// The seat's events (its pointer and keyboard as they come and go) handed to the host.
#pragma once

struct wl_keyboard;
struct wl_pointer;
struct wl_seat;

namespace host {

class WaylandWindowHost;

void ListenToSeat(wl_seat* seat, WaylandWindowHost& host);
void ListenToPointer(wl_pointer* pointer, WaylandWindowHost& host);
void ListenToKeyboard(wl_keyboard* keyboard, WaylandWindowHost& host);

}  // namespace host
