// The "edit" class, single line: typing replaces the selection; Left, Right, Home and End move
// the caret (with Shift they extend the selection); Back and Delete erase; Ctrl+C, Ctrl+X,
// Ctrl+V, Ctrl+Insert, Shift+Delete and Shift+Insert copy, cut and paste; the mouse places the
// caret and a drag selects. ES_PASSWORD shows "*" for each character and copies nothing, and
// keeps a character that the code page cannot hold as CH_NOTINCODEPAGE;
// without ES_AUTOHSCROLL the text cannot grow wider than the window.
//
// Each change by the user (or by WM_SETTEXT and EM_REPLACESEL) sends EN_UPDATE before it is
// shown and EN_CHANGE after. A WS_BORDER edit draws its border itself, inside its client area.
#include <map>

#include "user/controls/clipboard_text.h"
#include "user/controls/control_support.h"
#include "user/controls/edit_buffer.h"

namespace platform::user::controls {
namespace {

constexpr INT kMargin = 2;  // between the border and the text
constexpr WORD kWholeText = 0xFFFF;

// The state of one edit window, made at WM_NCCREATE and erased at WM_NCDESTROY. The buffer is the
// working copy of the text; Changed copies it to the window's own text.
struct Edit {
  EditBuffer buffer;
  INT scroll = 0;  // pixels of the text scrolled out at the left
  bool border = false;
  // Set from a button press to the release; mouse moves extend the selection while it holds.
  bool tracking = false;
};

// A std::map leaves its other entries in place when one is added or erased, so a reference to an
// Edit holds until that window's own entry goes.
std::map<HWND, Edit>& Edits() {
  static std::map<HWND, Edit> edits;
  return edits;
}

// Null before WM_NCCREATE and after WM_NCDESTROY. Code that has sent a message which may destroy
// the window looks its state up again here.
Edit* EditOf(HWND hwnd) {
  const auto found = Edits().find(hwnd);
  return found != Edits().end() ? &found->second : nullptr;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
bool IsPassword(HWND hwnd) { return (StyleOf(hwnd) & ES_PASSWORD) != 0; }

std::string Shown(HWND hwnd, const Edit& edit) {
  if (IsPassword(hwnd)) return std::string(edit.buffer.text().size(), '*');
  return edit.buffer.text();
}

// With a border, a client area of 100 by 20 leaves 3 to 97 across and 1 to 19 down; without one, 2
// to 98 and the full height.
RECT TextRoom(HWND hwnd, const Edit& edit) {
  RECT room = ClientRectOf(hwnd);
  const INT inset = kMargin + (edit.border ? 1 : 0);
  InflateRect(&room, -inset, edit.border ? -1 : 0);
  return room;
}

// A DC of the edit with its font, for measuring.
class MeasuringDC {
 public:
  explicit MeasuringDC(HWND hwnd) : hwnd_(hwnd), hdc_(GetDC(hwnd)) {
    if (const HFONT font = ControlFont(hwnd); font != 0) SelectObject(hdc_, font);
  }
  ~MeasuringDC() { ReleaseDC(hwnd_, hdc_); }
  MeasuringDC(const MeasuringDC&) = delete;
  MeasuringDC& operator=(const MeasuringDC&) = delete;
  // GetTextExtent packs the width into the low word and the height into the high word.
  INT width(const std::string& text, std::size_t length) const {
    return length == 0 ? 0 : static_cast<INT>(LOWORD(GetTextExtent(hdc_, text.c_str(), static_cast<INT>(length))));
  }
  INT line() const { return LineHeight(hdc_); }

 private:
  HWND hwnd_;
  HDC hdc_;
};

// Centres the line; a line taller than the room starts at its top edge instead of above it.
INT TextTop(const RECT& room, INT line) { return room.top + std::max<INT>(0, (room.bottom - room.top - line) / 2); }

// The caret position nearest to client x.
std::size_t PositionAt(HWND hwnd, const Edit& edit, INT x) {
  const MeasuringDC dc(hwnd);
  const std::string shown = Shown(hwnd, edit);
  // From client x to pixels from the start of the text, counting the part scrolled out.
  const INT offset = x - TextRoom(hwnd, edit).left + edit.scroll;
  INT previous = 0;
  for (std::size_t i = 1; i <= shown.size(); ++i) {
    const INT next = dc.width(shown, i);
    // The middle of a character decides: for one from pixel 10 to 17 the limit is 14, so 13 gives
    // the position before it and 14 the one after. An offset left of the text gives 0.
    if (offset < (previous + next + 1) / 2) return i - 1;
    previous = next;
  }
  return shown.size();
}

// Scrolls so that the caret is inside the room, and puts the caret there.
void PlaceCaret(HWND hwnd, Edit& edit) {
  const MeasuringDC dc(hwnd);
  const RECT room = TextRoom(hwnd, edit);
  const INT width = room.right - room.left;
  const INT caret_x = dc.width(Shown(hwnd, edit), edit.buffer.caret());
  const INT old_scroll = edit.scroll;
  // A caret out at the left comes back a third of the way in: with width 90, scroll 80 and caret_x
  // 50 the scroll becomes 20 and the caret stands at 30.
  if (caret_x - edit.scroll < 0) edit.scroll = std::max<INT>(0, caret_x - width / 3);
  // A caret out at the right leaves a third of the width free beyond it: with width 90, scroll 0
  // and caret_x 200 the scroll becomes 141 and the caret stands at 59.
  if (caret_x - edit.scroll > width - 1) edit.scroll = caret_x - width + 1 + width / 3;
  if (edit.scroll != old_scroll) InvalidateRect(hwnd, nullptr, FALSE);
  // The system has one caret, which belongs to the window with the focus, so without the focus
  // just the scroll is brought up to date.
  if (GetFocus() == hwnd) SetCaretPos(room.left + caret_x - edit.scroll, TextTop(room, dc.line()));
}

bool FitsWithoutScrolling(HWND hwnd, const Edit& edit) {
  if (StyleOf(hwnd) & ES_AUTOHSCROLL) return true;
  const MeasuringDC dc(hwnd);
  const std::string shown = Shown(hwnd, edit);
  const RECT room = TextRoom(hwnd, edit);
  // The pixel left over is for the caret after the last character, the same limit that PlaceCaret
  // scrolls by.
  return dc.width(shown, shown.size()) <= room.right - room.left - 1;
}

// The text changed: the window's text follows, the parent hears of it, the edit shows it.
void Changed(HWND hwnd, Edit& edit) {
  // Goes straight to DefWindowProc, because a WM_SETTEXT sent to the edit itself would come back
  // here through EditProc and reset the caret.
  DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(edit.buffer.text().c_str()));
  NotifyParent(hwnd, EN_UPDATE);
  // The parent's EN_UPDATE handler may have destroyed the edit, so `edit` is not used after it.
  if (Edit* still = EditOf(hwnd)) {
    PlaceCaret(hwnd, *still);
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
  }
  NotifyParent(hwnd, EN_CHANGE);
}

void SelectionMoved(HWND hwnd, Edit& edit) {
  PlaceCaret(hwnd, edit);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Typing or pasting: what does not fit is left out and the parent told with EN_MAXTEXT.
void Insert(HWND hwnd, Edit& edit, const std::string& text) {
  // Kept to undo an insertion that is too wide. The limit cuts an insertion short, but the width
  // refuses it as a whole and brings back the old selection and caret.
  const EditBuffer before = edit.buffer;
  bool complete = edit.buffer.replace_selection(text);
  if (!FitsWithoutScrolling(hwnd, edit)) {
    edit.buffer = before;
    complete = false;
  }
  // An undone insertion leaves the text as it was, so the parent gets EN_MAXTEXT without EN_UPDATE
  // or EN_CHANGE.
  if (edit.buffer.text() != before.text()) Changed(hwnd, edit);
  if (!complete) NotifyParent(hwnd, EN_MAXTEXT);
}

void Copy(HWND hwnd, const Edit& edit) {
  if (edit.buffer.has_selection() && !IsPassword(hwnd)) PutClipboardText(hwnd, edit.buffer.selected());
}

void Cut(HWND hwnd, Edit& edit) {
  if (!edit.buffer.has_selection() || IsPassword(hwnd)) return;
  Copy(hwnd, edit);
  edit.buffer.erase_forward();
  Changed(hwnd, edit);
}

// A single line takes the clipboard's text up to its first line break. A password keeps
// what the code page cannot hold as such, so that it is refused, never stored as '?'.
void Paste(HWND hwnd, Edit& edit) {
  const std::optional<std::string> text = TakeClipboardText(hwnd, IsPassword(hwnd) ? CH_NOTINCODEPAGE : '?');
  if (!text) return;
  Insert(hwnd, edit, text->substr(0, text->find_first_of("\r\n")));
}

// GetKeyState sets the top bit while the key is down, which makes its signed result negative.
bool Held(WPARAM key) { return GetKeyState(key) < 0; }

void OnKeyDown(HWND hwnd, Edit& edit, WPARAM key) {
  const bool shift = Held(VK_SHIFT);
  EditBuffer& buffer = edit.buffer;
  switch (key) {
    case VK_LEFT:
      // Without Shift a selection collapses to its near end: with 2 to 5 selected, Left goes to 2
      // and Right to 5. The test for 0 keeps the unsigned position from wrapping round.
      buffer.move_caret(
          buffer.has_selection() && !shift ? buffer.selection_start() : (buffer.caret() > 0 ? buffer.caret() - 1 : 0),
          shift);
      return SelectionMoved(hwnd, edit);
    case VK_RIGHT:
      // At the end of the text caret + 1 is too far, and move_caret clamps it.
      buffer.move_caret(buffer.has_selection() && !shift ? buffer.selection_end() : buffer.caret() + 1, shift);
      return SelectionMoved(hwnd, edit);
    case VK_HOME: buffer.move_caret(0, shift); return SelectionMoved(hwnd, edit);
    case VK_END: buffer.move_caret(buffer.text().size(), shift); return SelectionMoved(hwnd, edit);
    case VK_DELETE:
      if (shift) return Cut(hwnd, edit);
      if (buffer.erase_forward()) Changed(hwnd, edit);
      return;
    case VK_INSERT:
      if (shift) return Paste(hwnd, edit);
      if (Held(VK_CONTROL)) Copy(hwnd, edit);
      return;
    default: return;
  }
}

// Ctrl with a letter arrives in WM_CHAR as the letter's place in the alphabet: C is 3, V is 22
// (0x16) and X is 24 (0x18).
constexpr WPARAM kCtrlC = 0x03;
constexpr WPARAM kCtrlV = 0x16;
constexpr WPARAM kCtrlX = 0x18;

void OnChar(HWND hwnd, Edit& edit, WPARAM character, LPARAM flags) {
  switch (character) {
    case VK_BACK:
      if (edit.buffer.erase_backward()) Changed(hwnd, edit);
      return;
    case kCtrlC: return Copy(hwnd, edit);
    case kCtrlX: return Cut(hwnd, edit);
    case kCtrlV: return Paste(hwnd, edit);
    default: {
      if (character < 0x20 || character > 0xFF) return;
      const bool unheld = (flags & KF_NOTINCODEPAGE) != 0 && IsPassword(hwnd);
      Insert(hwnd, edit, std::string(1, unheld ? CH_NOTINCODEPAGE : static_cast<char>(character)));
      return;
    }
  }
}

// The word is signed: during a captured drag the mouse may be left of the window, and 0xFFFB then
// means -5.
INT MouseX(LPARAM lParam) { return static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))); }

void OnMouse(HWND hwnd, Edit& edit, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    // SetFocus sends messages, and the parent may destroy the edit while handling the
    // notifications they cause, hence the new look-up.
    Edit* still = EditOf(hwnd);
    if (still == nullptr) return;
    still->buffer.move_caret(PositionAt(hwnd, *still, MouseX(lParam)), (wParam & MK_SHIFT) != 0);
    still->tracking = true;
    // The capture keeps moves and the release coming when the drag leaves the window.
    SetCapture(hwnd);
    return SelectionMoved(hwnd, *still);
  }
  if (!edit.tracking) return;
  // Moves and the release both come through here, so the selection ends where the button was let
  // go.
  edit.buffer.move_caret(PositionAt(hwnd, edit, MouseX(lParam)), true);
  SelectionMoved(hwnd, edit);
  if (message == WM_LBUTTONUP) {
    edit.tracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
  }
}

// A piece of the text at x, clipped to the room; in OPAQUE mode only its own cells get the
// background colour, the font's height high.
void DrawPiece(HDC hdc, INT& x, INT y, const RECT& room, const std::string& piece) {
  if (piece.empty()) return;
  ExtTextOut(hdc, x, y, ETO_CLIPPED, &room, piece.c_str(), static_cast<UINT>(piece.size()), nullptr);
  x = static_cast<INT>(x + LOWORD(GetTextExtent(hdc, piece.c_str(), static_cast<INT>(piece.size()))));
}

// The selection shows as its characters' cells inverted into the highlight colours; the rest
// of the field keeps the colours the parent gave.
void Paint(HWND hwnd, const Edit& edit) {
  // The caret is hidden while its pixels are painted over, and the ShowCaret at the end balances
  // this call. Neither does anything when the edit does not own the caret.
  HideCaret(hwnd);
  PAINTSTRUCT paint;
  const HDC hdc = BeginPaint(hwnd, &paint);
  const HBRUSH brush = PrepareControlDC(hwnd, hdc, CTLCOLOR_EDIT);
  const RECT client = ClientRectOf(hwnd);
  FillRect(hdc, &client, brush);
  if (edit.border) FrameSysColor(hdc, client, COLOR_WINDOWFRAME);
  if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  const RECT room = TextRoom(hwnd, edit);
  const std::string shown = Shown(hwnd, edit);
  const bool show_selection = GetFocus() == hwnd && edit.buffer.has_selection();
  // With "hello" and 1 to 3 selected the pieces are "h", "el" and "lo". With no selection to show,
  // both ends are the text's length, so the first piece is everything and the others are empty.
  const std::size_t start = show_selection ? edit.buffer.selection_start() : shown.size();
  const std::size_t end = show_selection ? edit.buffer.selection_end() : shown.size();
  INT x = room.left - edit.scroll;
  const INT y = TextTop(room, LineHeight(hdc));
  SetBkMode(hdc, TRANSPARENT);
  DrawPiece(hdc, x, y, room, shown.substr(0, start));
  // Remembers the parent's colour, or grey when disabled, for the piece after the selection.
  const COLORREF text = GetTextColor(hdc);
  SetBkMode(hdc, OPAQUE);
  SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
  SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  DrawPiece(hdc, x, y, room, shown.substr(start, end - start));
  SetTextColor(hdc, text);
  SetBkMode(hdc, TRANSPARENT);
  DrawPiece(hdc, x, y, room, shown.substr(end));
  EndPaint(hwnd, &paint);
  ShowCaret(hwnd);
}

void OnFocus(HWND hwnd, Edit& edit, bool gained) {
  if (gained) {
    const MeasuringDC dc(hwnd);
    // The caret is one pixel wide and as high as a line of the current font. It has to exist
    // before PlaceCaret can position it.
    CreateCaret(hwnd, 0, 1, dc.line());
  } else {
    DestroyCaret();
  }
  if (gained) {
    PlaceCaret(hwnd, edit);
    ShowCaret(hwnd);
  }
  // Paint shows the selection with the focus alone, so gaining and losing it both need a repaint.
  InvalidateRect(hwnd, nullptr, FALSE);
  NotifyParent(hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

// EM_SETSEL: a start of 0xFFFF takes the selection away, an end of 0xFFFF is the end of the text.
void SetSelection(HWND hwnd, Edit& edit, LPARAM lParam) {
  const WORD start = LOWORD(static_cast<DWORD>(lParam));
  const WORD end = HIWORD(static_cast<DWORD>(lParam));
  if (start == kWholeText) {
    edit.buffer.move_caret(edit.buffer.caret(), false);
  } else {
    // The start becomes the anchor and the end the caret, so a start beyond the end puts the caret
    // at the left. Both are clamped by the buffer.
    edit.buffer.select(start, end == kWholeText ? edit.buffer.text().size() : end);
  }
  SelectionMoved(hwnd, edit);
}

LRESULT OnEditMessage(HWND hwnd, Edit& edit, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case EM_GETSEL:
      // The start is in the low word and the end in the high word, in ascending order: 2 to 5
      // gives 0x00050002.
      return static_cast<LRESULT>(
          MAKELONG(static_cast<WORD>(edit.buffer.selection_start()), static_cast<WORD>(edit.buffer.selection_end())));
    case EM_SETSEL: SetSelection(hwnd, edit, lParam); return 0;
    case EM_LIMITTEXT: edit.buffer.set_limit(wParam); return 0;
    default: {  // EM_REPLACESEL
      const auto* text = reinterpret_cast<LPCSTR>(lParam);
      const EditBuffer before = edit.buffer;
      // The buffer's limit applies here, but not the width check that Insert makes.
      const bool complete = edit.buffer.replace_selection(text != nullptr ? text : "");
      if (edit.buffer.text() != before.text()) Changed(hwnd, edit);
      if (!complete) NotifyParent(hwnd, EN_MAXTEXT);
      return 0;
    }
  }
}

LRESULT OnCreation(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    Edit& edit = Edits()[hwnd] = Edit{};
    const auto style = StyleOf(hwnd);
    edit.border = (style & WS_BORDER) != 0;
    // The border is noted first and then taken out of the style, so that the default handling sees
    // a window without one and Paint draws it in the client area.
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style & ~WS_BORDER));
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  // At WM_CREATE the window already has its initial text; it is copied into the buffer without
  // notifying the parent.
  if (Edit* edit = EditOf(hwnd)) edit->buffer.set_text(WindowTextOf(hwnd));
  return 0;
}

LRESULT EditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT result = 0; HandleFontMessage(hWnd, message, wParam, lParam, result)) return result;
  if (message == WM_NCCREATE || message == WM_CREATE) return OnCreation(hWnd, message, wParam, lParam);
  Edit* edit = EditOf(hWnd);
  if (edit == nullptr) return DefWindowProc(hWnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY: Edits().erase(hWnd); return DefWindowProc(hWnd, message, wParam, lParam);
    case WM_PAINT: Paint(hWnd, *edit); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS: OnFocus(hWnd, *edit, true); return 0;
    case WM_KILLFOCUS: OnFocus(hWnd, *edit, false); return 0;
    case WM_KEYDOWN: OnKeyDown(hWnd, *edit, wParam); return 0;
    case WM_CHAR: OnChar(hWnd, *edit, wParam, lParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: OnMouse(hWnd, *edit, message, wParam, lParam); return 0;
    case WM_SETTEXT:
      edit->buffer.set_text(lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "");
      edit->scroll = 0;
      Changed(hWnd, *edit);
      return TRUE;
    case WM_ENABLE:
    case WM_SIZE: InvalidateRect(hWnd, nullptr, FALSE); return 0;
    case EM_GETSEL:
    case EM_SETSEL:
    case EM_LIMITTEXT:
    case EM_REPLACESEL: return OnEditMessage(hWnd, *edit, message, wParam, lParam);
    default: return DefWindowProc(hWnd, message, wParam, lParam);
  }
}

}  // namespace

void RegisterEditClass() {
  WNDCLASS window_class{};
  // The second press of a double click arrives as WM_LBUTTONDBLCLK, which OnMouse treats like a
  // first press.
  window_class.style = CS_DBLCLKS;
  window_class.lpfnWndProc = EditProc;
  window_class.cbWndExtra = kControlExtraBytes;
  window_class.hCursor = LoadCursor(0, IDC_IBEAM);
  window_class.lpszClassName = "edit";
  RegisterClass(&window_class);
}

}  // namespace platform::user::controls
