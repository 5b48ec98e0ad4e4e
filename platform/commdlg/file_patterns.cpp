/*
 * Splits a filter string into file types and tests names against their patterns. MatchesPatterns
 * cuts its list at each semicolon, trims the spaces and hands each piece to Matches until one
 * fits.
 */
#include "commdlg/file_patterns.h"

#include <cstring>

#include "platform/text_encoding.h"

namespace platform::commdlg {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Iterative glob with one backtracking point: linear in practice, never exponential.
bool Matches(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      // The latest star takes one more character and matching restarts behind it. For "aab" and
      // "*ab" the first try fails at the second "a", then `resume` becomes 1 and "ab" fits.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

std::vector<FileType> ReadFilter(LPCSTR filter) {
  std::vector<FileType> types;
  if (filter == nullptr) return types;
  for (LPCSTR at = filter; *at != '\0';) {
    FileType type;
    // The copy stops at the zero, so its size plus one steps to the next string.
    type.description = at;
    at += type.description.size() + 1;
    if (*at == '\0') break;
    type.patterns = at;
    at += type.patterns.size() + 1;
    types.push_back(std::move(type));
  }
  return types;
}

bool MatchesPatterns(std::string_view name, std::string_view patterns) {
  while (!patterns.empty()) {
    const std::size_t end = patterns.find(';');
    const std::string_view pattern = Trimmed(patterns.substr(0, end));
    // As a plain glob "*.*" would demand a dot and miss "README". An empty piece, as between two
    // semicolons, matches nothing.
    if (pattern == "*.*" || (!pattern.empty() && Matches(name, pattern))) return true;
    if (end == std::string_view::npos) break;
    patterns.remove_prefix(end + 1);
  }
  return false;
}

bool IsPattern(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

}  // namespace platform::commdlg
