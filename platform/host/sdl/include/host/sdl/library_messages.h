// Libraries under SDL write their complaints straight to standard error: libasound a dozen
// lines on a machine without a sound card, libwayland-client one when SDL looks for a
// compositor that is not there. Those lines come here instead, so that the terminal shows
// the program's own messages, and go on to a sink of the program's choosing (its trace).
#pragma once

#include <functional>
#include <string_view>

namespace host {

// `library` is "alsa" or "wayland"; `text` is one message without its line end.
using LibraryMessageSink = std::function<void(std::string_view library, std::string_view text)>;

// Takes the libraries' messages from now on. They may come on any thread (an audio thread
// for libasound); they are kept until DeliverLibraryMessages hands them to `sink` on the
// thread that calls it.
void RouteLibraryMessages(LibraryMessageSink sink);
void DeliverLibraryMessages();

// While it lives, the messages of libwayland-client go to the sink alone: SDL probing for a
// compositor that is not there is no news. Outside it they go to standard error as well,
// since a compositor that ends the connection tells why only there.
class QuietWaylandProbe {
 public:
  QuietWaylandProbe();
  ~QuietWaylandProbe();
  QuietWaylandProbe(const QuietWaylandProbe&) = delete;
  QuietWaylandProbe& operator=(const QuietWaylandProbe&) = delete;
};

}  // namespace host
