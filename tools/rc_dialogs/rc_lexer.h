// The tokens of a resource script: names, numbers, strings and punctuation, with the line
// each starts on. Comments (// and /* */) are skipped; a line that begins with '#' is a
// directive, kept whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc_dialogs {

struct Token {
  enum class Kind { name, number, string, punctuation, directive, end };
  Kind kind = Kind::end;
  std::string text;  // a name, a string's content (Windows-1252), a punctuation mark, a directive
  int64_t number = 0;
  int line = 0;
};

// Fails with a message naming the line for an unterminated string or comment, or a
// character that belongs to no token.
struct LexResult {
  std::vector<Token> tokens;  // ends with an `end` token
  std::string error;
};
LexResult Tokenize(const std::string& script);

}  // namespace rc_dialogs
