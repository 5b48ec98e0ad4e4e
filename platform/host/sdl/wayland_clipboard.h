// The desktop's clipboard on Wayland, UTF-8 text: what the program copies is offered to the
// other programs until one of theirs takes its place, and a paste reads what the one that
// copied last offers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct wl_data_device;
struct wl_data_device_manager;
struct wl_data_offer;
struct wl_data_source;
struct wl_display;
struct wl_seat;

namespace host {

class WaylandClipboard {
 public:
  WaylandClipboard(wl_display* display, wl_data_device_manager* manager, wl_seat* seat);
  ~WaylandClipboard();
  WaylandClipboard(const WaylandClipboard&) = delete;
  WaylandClipboard& operator=(const WaylandClipboard&) = delete;

  // Offers `utf8`; the compositor takes it only with the serial of a recent input event.
  void put(const std::string& utf8, uint32_t input_serial);
  // What the clipboard holds as text, if it holds any.
  std::optional<std::string> text();

  // The compositor's events, from the listeners.
  void offered(wl_data_offer* offer);
  void offer_has_type(wl_data_offer* offer, const char* mime_type);
  void selection(wl_data_offer* offer);
  void send(int fd);
  void cancelled(wl_data_source* source);

 private:
  wl_display* display_;
  wl_data_device_manager* manager_;
  wl_data_device* device_ = nullptr;
  wl_data_offer* selection_ = nullptr;  // what another program offers, when it has text
  wl_data_offer* newest_offer_ = nullptr;
  bool newest_has_text_ = false;
  wl_data_source* source_ = nullptr;  // ours, while it is the clipboard's
  std::string copied_;
};

}  // namespace host
