/*
 * Turns a resource script into a flat list of tokens that carry the line they began on. Run skips
 * space and comments, then has Next choose a reader by the first character, until the script ends
 * or an error is set. The readers share one position, line count and line-start flag. The list
 * ends with an end token even after an error, so the error text must be checked first.
 */
#include "tools/rc_dialogs/rc_lexer.h"

#include <cctype>

namespace rc_dialogs {
namespace {

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Lexer {
 public:
  explicit Lexer(const std::string& script) : script_(script) {}

  LexResult Run() {
    LexResult result;
    while (error_.empty()) {
      SkipSpaceAndComments();
      if (at_ >= script_.size()) break;
      result.tokens.push_back(Next());
    }
    result.tokens.push_back({Token::Kind::end, "", 0, line_});
    result.error = error_;
    return result;
  }

 private:
  // Keeps the first error, with the line reached at that moment.
  void Fail(const std::string& message) {
    if (error_.empty()) error_ = "line " + std::to_string(line_) + ": " + message;
  }

  // Gives '\0' past the end, so looking ahead needs no length test of its own.
  char Peek(std::size_t ahead = 0) const { return at_ + ahead < script_.size() ? script_[at_ + ahead] : '\0'; }

  // Needs at_ inside the script. White space leaves line_start_ alone, so an indented # still
  // opens a directive. Code that moves at_ directly must not pass a newline, or later line numbers
  // would be too low.
  void Advance() {
    if (script_[at_] == '\n') {
      ++line_;
      line_start_ = true;
    } else if (!std::isspace(static_cast<unsigned char>(script_[at_]))) {
      line_start_ = false;
    }
    ++at_;
  }

  // A // comment is skipped up to its newline, which the next round takes through Advance and so
  // counts.
  void SkipSpaceAndComments() {
    while (at_ < script_.size() && error_.empty()) {
      if (std::isspace(static_cast<unsigned char>(Peek()))) {
        Advance();
      } else if (Peek() == '/' && Peek(1) == '/') {
        while (at_ < script_.size() && Peek() != '\n') ++at_;
      } else if (Peek() == '/' && Peek(1) == '*') {
        SkipBlockComment();
      } else {
        return;
      }
    }
  }

  void SkipBlockComment() {
    const int start = line_;
    at_ += 2;
    while (at_ < script_.size() && !(Peek() == '*' && Peek(1) == '/')) Advance();
    if (at_ >= script_.size()) {
      // Goes back to the line where the comment opened, so the error names that and not the
      // script's last line.
      line_ = start;
      return Fail("a comment that does not end");
    }
    at_ += 2;
  }

  Token Next() {
    const int line = line_;
    const char c = Peek();
    // A # after other text on its line is no directive and ends as an unexpected character.
    if (c == '#' && line_start_) return Directive(line);
    if (c == '"') return String(line);
    if (std::isdigit(static_cast<unsigned char>(c))) return Number(line);
    if (IsNameStart(c)) return Name(line);
    if (std::string(",|{}()-+").find(c) != std::string::npos) {
      Advance();
      return {Token::Kind::punctuation, std::string(1, c), 0, line};
    }
    Fail(std::string("unexpected character '") + c + "'");
    return {};
  }

  // Takes the rest of the line as one token and leaves the newline to be counted. A backslash at
  // the end joins no lines.
  Token Directive(int line) {
    std::string text;
    while (at_ < script_.size() && Peek() != '\n') text.push_back(script_[at_++]);
    return {Token::Kind::directive, text, 0, line};
  }

  Token Name(int line) {
    std::string text;
    while (IsNamePart(Peek())) {
      text.push_back(Peek());
      Advance();
    }
    return {Token::Kind::name, text, 0, line};
  }

  // A leading 0 does not mean octal: 010 is 10, while 0x1F is 1 * 16 + 15 = 31.
  Token Number(int line) {
    int base = 10;
    if (Peek() == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
      base = 16;
      at_ += 2;
    }
    int64_t value = 0;
    std::size_t digits = 0;
    for (;; ++digits, Advance()) {
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(Peek())));
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (digit < 0) break;
      value = value * base + digit;
      // Tested after each digit, so value cannot overflow 64 bits however long the number is.
      // 0xFFFFFFFF passes and 0x100000000 fails.
      if (value > 0xFFFFFFFFLL) {
        Fail("a number too large for 32 bits");
        return {};
      }
    }
    if (Peek() == 'L' || Peek() == 'l') Advance();  // a long constant, as C writes it
    // Reached by a bare "0x".
    if (digits == 0) Fail("a number without digits");
    return {Token::Kind::number, "", value, line};
  }

  Token String(int line) {
    Advance();
    std::string text;
    for (;;) {
      // Looks at the newline before stepping over it, so the error names the string's own line.
      if (at_ >= script_.size() || Peek() == '\n') {
        Fail("a string that does not end on its line");
        return {};
      }
      const char c = Peek();
      Advance();
      if (c == '"') {
        // A quote ends the string unless another follows at once: "a""b" gives a"b.
        if (Peek() != '"') break;
        Advance();  // "" stands for one quote
        text.push_back('"');
      } else if (c == '\\') {
        text.push_back(Escaped());
      } else {
        text.push_back(c);
      }
    }
    return {Token::Kind::string, text, 0, line};
  }

  char Escaped() {
    const char c = Peek();
    // At the script's end there is nothing to step over; the '\0' from Peek then falls to the
    // default and fails.
    if (at_ < script_.size()) Advance();
    switch (c) {
      case 'n': return '\n';
      case 't': return '\t';
      case '\\': return '\\';
      case '"': return '"';
      default: Fail(std::string("an unknown escape \\") + c); return '\0';
    }
  }

  // Only a reference, so the script must outlive the Lexer; in Tokenize it does.
  const std::string& script_;
  std::size_t at_ = 0;
  int line_ = 1;
  bool line_start_ = true;
  std::string error_;
};

}  // namespace

LexResult Tokenize(const std::string& script) { return Lexer(script).Run(); }

}  // namespace rc_dialogs
