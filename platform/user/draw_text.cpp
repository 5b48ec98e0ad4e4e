// DrawText: lines broken at line ends and, with DT_WORDBREAK, between words; aligned in the
// rectangle; "&" marks the next character for an underline and "&&" is an "&".
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "win16/gdi.h"
#include "win16/user.h"

namespace {

struct Line {
  std::string text;
  int underline = -1;  // the character drawn underlined, or -1
};

// Tab stops lie every eight average characters from the start of the line.
struct Measure {
  HDC hdc;
  bool expand_tabs;
  // In pixels, and at least 1 because width() divides by it.
  int tab;

  int extent(std::string_view text) const {
    return text.empty() ? 0 : LOWORD(GetTextExtent(hdc, text.data(), static_cast<INT>(text.size())));
  }
  // The width of a line's first `text.size()` characters.
  int width(std::string_view text) const {
    if (!expand_tabs) return extent(text);
    int x = 0;
    for (std::size_t start = 0;;) {
      const std::size_t tab_at = text.find('\t', start);
      x += extent(text.substr(start, tab_at == std::string_view::npos ? std::string_view::npos : tab_at - start));
      if (tab_at == std::string_view::npos) return x;
      // Moves to the next stop even from a position exactly on one: with stops every 64, x = 40
      // goes to 64 and x = 64 goes to 128. Stops count from the line's start, so a piece from the
      // middle of a line can't be measured alone.
      x = (x / tab + 1) * tab;
      start = tab_at + 1;
    }
  }
};

// "&File" gives "File" with underline 0, and "a&&b" gives "a&b". The first mark wins; later single
// "&"s are still removed. The index counts characters of the stripped text, which is what gets
// measured and drawn.
Line StripPrefixes(std::string_view raw, bool prefixes) {
  Line line;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (prefixes && raw[i] == '&') {
      if (++i == raw.size()) break;  // a lone "&" at the end marks nothing
      if (raw[i] != '&' && line.underline < 0) line.underline = static_cast<int>(line.text.size());
    }
    line.text += raw[i];
  }
  return line;
}

std::vector<Line> HardLines(std::string_view text, UINT format) {
  std::vector<Line> lines;
  const bool prefixes = !(format & DT_NOPREFIX);
  if (format & DT_SINGLELINE) {
    std::string joined;
    // Line ends vanish without a blank in their place: "a\r\nb" becomes "ab".
    for (const char c : text)
      if (c != '\r' && c != '\n') joined += c;
    lines.push_back(StripPrefixes(joined, prefixes));
    return lines;
  }
  std::size_t start = 0;
  // Running i up to text.size() lets the end of the text close the last line. Empty text still
  // gives one empty line, while "a\n" gives just "a".
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    if (i == text.size() && start == i && !lines.empty()) break;  // a final line end opens no line
    lines.push_back(StripPrefixes(text.substr(start, i - start), prefixes));
    // CR LF counts as one line end; without the skip the LF would open an extra empty line.
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return lines;
}

// Breaks a line between words so that each piece fits `room`; a word wider than the room
// stays whole on a line of its own. The blanks at a break are dropped.
void BreakWords(const Line& line, const Measure& measure, int room, std::vector<Line>& out) {
  const std::string& text = line.text;
  std::size_t start = 0;
  // The body runs once even for an empty line, so blank lines keep their height in the output.
  do {
    std::size_t fit = std::string::npos;
    for (std::size_t end = start; end <= text.size(); ++end) {
      if (end < text.size() && text[end] != ' ') continue;
      if (end > start && text[end - 1] == ' ') continue;  // runs of blanks break once
      // The first break found is taken unmeasured, which keeps an overwide word whole and the loop
      // moving. With words 20 wide, blanks 5 and room 50, "aa bb cc" measures 20, 45, then 70, so
      // the piece is "aa bb" and the next starts at "cc".
      if (fit != std::string::npos && measure.width(std::string_view(text).substr(start, end - start)) > room) break;
      fit = end;
    }
    if (fit == std::string::npos) fit = text.size();
    Line piece{text.substr(start, fit - start), -1};
    // The index is rebased to the piece: 6 in a piece starting at 5 becomes 1. A mark on a blank
    // dropped at the break belongs to no piece and is lost.
    if (line.underline >= static_cast<int>(start) && line.underline < static_cast<int>(fit))
      piece.underline = line.underline - static_cast<int>(start);
    out.push_back(std::move(piece));
    start = fit;
    while (start < text.size() && text[start] == ' ') ++start;
  } while (start < text.size());
}

void DrawLine(HDC hdc, const Line& line, const Measure& measure, int x, int y, const RECT* clip, int ascent) {
  const UINT options = clip != nullptr ? ETO_CLIPPED : 0;
  std::string_view text = line.text;
  int pen = x;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t tab_at = measure.expand_tabs ? text.find('\t', start) : std::string_view::npos;
    const std::string_view piece =
        text.substr(start, tab_at == std::string_view::npos ? std::string_view::npos : tab_at - start);
    ExtTextOut(hdc, static_cast<INT>(pen), static_cast<INT>(y), options, clip, piece.data(),
               static_cast<UINT>(piece.size()), nullptr);
    if (tab_at == std::string_view::npos) break;
    // Measured from the line's start through the tab, so the pen lands on the same stop that
    // width() used for alignment and for DT_CALCRECT.
    pen = x + measure.width(text.substr(0, tab_at + 1));
    start = tab_at + 1;
  }
  if (line.underline < 0 || static_cast<std::size_t>(line.underline) >= text.size()) return;
  const int from = x + measure.width(text.substr(0, static_cast<std::size_t>(line.underline)));
  const int to = x + measure.width(text.substr(0, static_cast<std::size_t>(line.underline) + 1));
  RECT bar{static_cast<int16_t>(from), static_cast<int16_t>(y + ascent + 1), static_cast<int16_t>(to),
           static_cast<int16_t>(y + ascent + 2)};
  // FillRect takes no clip rectangle, unlike ExtTextOut, so the underline is cut to the clip by
  // hand.
  if (clip != nullptr) {
    bar.left = std::max(bar.left, clip->left);
    bar.right = std::min(bar.right, clip->right);
    bar.top = std::max(bar.top, clip->top);
    bar.bottom = std::min(bar.bottom, clip->bottom);
  }
  const HBRUSH ink = CreateSolidBrush(GetTextColor(hdc));
  FillRect(hdc, &bar, ink);
  DeleteObject(ink);
}

}  // namespace

// Gives the height from rect's top to the bottom of the last line, or 0 when a pointer is null or
// the metrics can't be read. A negative length means the text ends at its NUL.
INT DrawText(HDC hdc, LPCSTR text, INT length, RECT* rect, UINT format) {
  TEXTMETRIC tm;
  if (text == nullptr || rect == nullptr || !GetTextMetrics(hdc, &tm)) return 0;
  const std::string_view all(text, length < 0 ? std::strlen(text) : static_cast<std::size_t>(length));
  const Measure measure{hdc, (format & DT_EXPANDTABS) != 0, std::max(1, 8 * tm.tmAveCharWidth)};
  std::vector<Line> lines;
  for (const Line& line : HardLines(all, format)) {
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
      BreakWords(line, measure, rect->right - rect->left, lines);
    else
      lines.push_back(line);
  }
  const int line_height = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  const int total = line_height * static_cast<int>(lines.size());
  // Only measures: left and top stay, right and bottom move to fit the text. A word too wide to
  // break can push right beyond the width passed in.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, measure.width(line.text));
    rect->right = static_cast<int16_t>(rect->left + widest);
    rect->bottom = static_cast<int16_t>(rect->top + total);
    return static_cast<INT>(total);
  }
  int y = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      y = rect->top + (rect->bottom - rect->top - line_height) / 2;
    else if (format & DT_BOTTOM)
      y = rect->bottom - line_height;
  }
  const int first = y;
  // x and y below are the top left of each line, so the caller's alignment is set aside here and
  // put back after the last line.
  const UINT saved_align = SetTextAlign(hdc, TA_LEFT | TA_TOP);
  for (const Line& line : lines) {
    const int width = measure.width(line.text);
    int x = rect->left;
    if (format & DT_CENTER)
      x = rect->left + (rect->right - rect->left - width) / 2;
    else if (format & DT_RIGHT)
      x = rect->right - width;
    DrawLine(hdc, line, measure, x, y, (format & DT_NOCLIP) ? nullptr : rect, tm.tmAscent);
    y += line_height;
  }
  SetTextAlign(hdc, saved_align);
  return static_cast<INT>(first - rect->top + total);
}
