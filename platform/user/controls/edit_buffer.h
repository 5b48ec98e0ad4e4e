// The text of a single-line edit with its selection: an anchor and the caret at the other end.
#pragma once

#include <cstddef>
#include <string>

namespace platform::user::controls {

class EditBuffer {
 public:
  static constexpr std::size_t kDefaultLimit = 30000;

  const std::string& text() const { return text_; }
  std::size_t caret() const { return caret_; }
  std::size_t anchor() const { return anchor_; }
  std::size_t selection_start() const { return caret_ < anchor_ ? caret_ : anchor_; }
  std::size_t selection_end() const { return caret_ < anchor_ ? anchor_ : caret_; }
  bool has_selection() const { return caret_ != anchor_; }
  std::string selected() const { return text_.substr(selection_start(), selection_end() - selection_start()); }

  // Replaces the text as a whole, as WM_SETTEXT does: the limit does not apply.
  void set_text(std::string text);
  // 0 restores the default.
  void set_limit(std::size_t limit) { limit_ = limit == 0 ? kDefaultLimit : limit; }
  // Both ends are clamped to the text.
  void select(std::size_t anchor, std::size_t caret);
  // The caret moves to `to`; with `extend` the anchor stays, otherwise it follows.
  void move_caret(std::size_t to, bool extend);
  // Replaces the selection with as much of `inserted` as the limit leaves room for; false
  // when something had to be left out.
  bool replace_selection(const std::string& inserted);
  // The selection, or else the character before (Back) or after (Delete) the caret.
  bool erase_backward();
  bool erase_forward();

 private:
  std::string text_;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  std::size_t limit_ = kDefaultLimit;
};

}  // namespace platform::user::controls
