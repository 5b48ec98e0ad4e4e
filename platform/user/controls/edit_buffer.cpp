/*
 * Edits one line of text between an anchor and a caret, which stay within 0 and the text's length.
 * Both erase methods go through replace_selection; with nothing selected they first move the
 * anchor one character away, so that this character becomes the selection.
 */
#include "user/controls/edit_buffer.h"

#include <algorithm>

namespace platform::user::controls {

void EditBuffer::set_text(std::string text) {
  text_ = std::move(text);
  anchor_ = caret_ = 0;
}

void EditBuffer::select(std::size_t anchor, std::size_t caret) {
  anchor_ = std::min(anchor, text_.size());
  caret_ = std::min(caret, text_.size());
}

void EditBuffer::move_caret(std::size_t to, bool extend) {
  caret_ = std::min(to, text_.size());
  if (!extend) anchor_ = caret_;
}

bool EditBuffer::replace_selection(const std::string& inserted) {
  const std::size_t start = selection_start();
  text_.erase(start, selection_end() - start);
  // Counted after the selection is gone: with a limit of 10 and 9 characters, 2 of them selected,
  // 3 fit. A text already over the limit leaves 0.
  const std::size_t room = limit_ > text_.size() ? limit_ - text_.size() : 0;
  const std::size_t taken = std::min(room, inserted.size());
  text_.insert(start, inserted, 0, taken);
  anchor_ = caret_ = start + taken;
  return taken == inserted.size();
}

bool EditBuffer::erase_backward() {
  if (!has_selection()) {
    if (caret_ == 0) return false;
    anchor_ = caret_ - 1;
  }
  replace_selection("");
  return true;
}

bool EditBuffer::erase_forward() {
  if (!has_selection()) {
    if (caret_ >= text_.size()) return false;
    anchor_ = caret_ + 1;
  }
  replace_selection("");
  return true;
}

}  // namespace platform::user::controls
