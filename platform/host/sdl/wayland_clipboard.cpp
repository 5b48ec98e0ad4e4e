/*
 * Turns the Wayland data device protocol into two plain calls, put() and text(). The listeners
 * hand the compositor's events to the object, which first gathers the types of a new offer and
 * then, at the selection event, keeps the offer or destroys it. Copied text stays in copied_ and
 * is written to a pipe when another program asks for it. A paste reads a pipe in the same way,
 * waiting for a limited time. While source_ is set, the clipboard is ours and text() answers from
 * copied_ alone.
 */
#include "host/sdl/wayland_clipboard.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstring>

namespace host {
namespace {

constexpr const char* kTextType = "text/plain;charset=utf-8";
constexpr const char* kOtherTextTypes[] = {"UTF8_STRING", "text/plain"};
// A program that offers text and never writes it does not hang the paste.
constexpr int kMostPasteWaitMs = 1000;

WaylandClipboard& ClipboardOf(void* data) { return *static_cast<WaylandClipboard*>(data); }

void Offer(void* clipboard, wl_data_offer* offer, const char* mime_type) {
  ClipboardOf(clipboard).offer_has_type(offer, mime_type);
}
// These do nothing but must be there: libwayland ends the program when an event arrives for which
// the listener has a null entry.
void SourceActions(void*, wl_data_offer*, uint32_t) {}
void Action(void*, wl_data_offer*, uint32_t) {}
constexpr wl_data_offer_listener kOfferListener{&Offer, &SourceActions, &Action};

void DataOffer(void* clipboard, wl_data_device*, wl_data_offer* offer) { ClipboardOf(clipboard).offered(offer); }
// Drag and drop is no concern of the clipboard: its offers go again.
void Enter(void*, wl_data_device*, uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t, wl_data_offer* offer) {
  if (offer != nullptr) wl_data_offer_destroy(offer);
}
void Leave(void*, wl_data_device*) {}
void Motion(void*, wl_data_device*, uint32_t, wl_fixed_t, wl_fixed_t) {}
void Drop(void*, wl_data_device*) {}
void Selection(void* clipboard, wl_data_device*, wl_data_offer* offer) { ClipboardOf(clipboard).selection(offer); }
constexpr wl_data_device_listener kDeviceListener{&DataOffer, &Enter, &Leave, &Motion, &Drop, &Selection};

void Target(void*, wl_data_source*, const char*) {}
void Send(void* clipboard, wl_data_source*, const char*, int32_t fd) { ClipboardOf(clipboard).send(fd); }
void Cancelled(void* clipboard, wl_data_source* source) { ClipboardOf(clipboard).cancelled(source); }
void DndDropPerformed(void*, wl_data_source*) {}
void DndFinished(void*, wl_data_source*) {}
void SourceAction(void*, wl_data_source*, uint32_t) {}
constexpr wl_data_source_listener kSourceListener{&Target,           &Send,        &Cancelled,
                                                  &DndDropPerformed, &DndFinished, &SourceAction};

bool IsText(const char* mime_type) {
  if (std::strcmp(mime_type, kTextType) == 0) return true;
  for (const char* other : kOtherTextTypes)
    if (std::strcmp(mime_type, other) == 0) return true;
  return false;
}

// Writes all of `text` to `fd`; a reader that goes away early ends the write without the
// SIGPIPE that would end the program.
void WriteWithoutSigpipe(int fd, const std::string& text) {
  // SIGPIPE is blocked for this thread only, so the handling that the rest of the program has for
  // it is untouched. A write to a closed pipe then fails and leaves the signal pending.
  sigset_t pipe_signal, before;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  // A zero timeout makes sigtimedwait take a pending SIGPIPE without waiting. If it were left
  // pending, restoring the old mask below would deliver it after all.
  const timespec now{0, 0};
  while (sigtimedwait(&pipe_signal, nullptr, &now) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

WaylandClipboard::WaylandClipboard(wl_display* display, wl_data_device_manager* manager, wl_seat* seat)
    : display_(display), manager_(manager), device_(wl_data_device_manager_get_data_device(manager, seat)) {
  wl_data_device_add_listener(device_, &kDeviceListener, this);
}

WaylandClipboard::~WaylandClipboard() {
  if (source_ != nullptr) wl_data_source_destroy(source_);
  if (selection_ != nullptr) wl_data_offer_destroy(selection_);
  if (newest_offer_ != nullptr && newest_offer_ != selection_) wl_data_offer_destroy(newest_offer_);
  if (device_ != nullptr) wl_data_device_destroy(device_);
}

void WaylandClipboard::offered(wl_data_offer* offer) {
  if (newest_offer_ != nullptr && newest_offer_ != selection_) wl_data_offer_destroy(newest_offer_);
  newest_offer_ = offer;
  // The types of an offer arrive one by one after it is announced and before it becomes the
  // selection, so the flag starts again for each offer.
  newest_has_text_ = false;
  wl_data_offer_add_listener(offer, &kOfferListener, this);
}

void WaylandClipboard::offer_has_type(wl_data_offer* offer, const char* mime_type) {
  if (offer == newest_offer_ && IsText(mime_type)) newest_has_text_ = true;
}

// Ends the life of the selection before, and keeps the new offer only if offer_has_type() saw a
// text type for it. A null offer means an empty clipboard; an offer of, say, only an image is
// destroyed, and text() then finds nothing.
void WaylandClipboard::selection(wl_data_offer* offer) {
  if (selection_ != nullptr && selection_ != offer) wl_data_offer_destroy(selection_);
  selection_ = nullptr;
  if (offer == nullptr) return;
  if (offer == newest_offer_ && newest_has_text_) {
    selection_ = offer;
  } else {
    wl_data_offer_destroy(offer);
  }
  // The offer now belongs to selection_ or is gone, so offered() must not find it here and destroy
  // it again.
  if (offer == newest_offer_) newest_offer_ = nullptr;
}

void WaylandClipboard::put(const std::string& utf8, uint32_t input_serial) {
  if (source_ != nullptr) wl_data_source_destroy(source_);
  // The text must outlive this call: the source only names types, and send() writes the bytes each
  // time some program pastes.
  copied_ = utf8;
  source_ = wl_data_device_manager_create_data_source(manager_);
  wl_data_source_add_listener(source_, &kSourceListener, this);
  wl_data_source_offer(source_, kTextType);
  for (const char* other : kOtherTextTypes) wl_data_source_offer(source_, other);
  wl_data_device_set_selection(device_, source_, input_serial);
  wl_display_flush(display_);
}

void WaylandClipboard::send(int fd) {
  WriteWithoutSigpipe(fd, copied_);
  close(fd);
}

void WaylandClipboard::cancelled(wl_data_source* source) {
  wl_data_source_destroy(source);
  // With source_ empty, text() turns to the other program's offer again.
  if (source == source_) source_ = nullptr;
}

std::optional<std::string> WaylandClipboard::text() {
  // Asking for our own offer would also wait in vain: send() runs only when events are dispatched,
  // and this thread would be waiting in poll() instead.
  if (source_ != nullptr) return copied_;  // ours: no need to ask the compositor
  if (selection_ == nullptr) return std::nullopt;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  wl_data_offer_receive(selection_, kTextType, fds[1]);
  // The receive request holds its own duplicate of the write end. Ours has to go, or read() would
  // never report the end of the text.
  close(fds[1]);
  wl_display_flush(display_);
  std::string text;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMostPasteWaitMs);
  for (;;) {
    // The limit is for the whole paste, not for each chunk: if the first chunk took 300 ms, 700 ms
    // are left for all the others. When time runs out, what has come so far is returned.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd readable{fds[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) break;
    char chunk[4096];
    const ssize_t got = read(fds[0], chunk, sizeof chunk);
    if (got <= 0) break;
    text.append(chunk, static_cast<std::size_t>(got));
  }
  close(fds[0]);
  return text;
}

}  // namespace host
