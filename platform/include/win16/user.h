// USER: windows, messages, timers, input, hooks, dialogs, message boxes and strings.
#pragma once

#include "win16/types.h"

// Declares the USER side of the Win16 interface: windows, the messages that drive them, dialogs
// and their controls, and the input, painting, menu and clipboard calls around them. RegisterClass
// ties a class name to a window procedure, CreateWindow makes a window of that class, and a loop
// of GetMessage, TranslateMessage and DispatchMessage brings queued messages to the procedure,
// while SendMessage calls it directly. Each message packs its arguments into a 16-bit WPARAM and a
// pointer-sized LPARAM, so the constants here only have meaning beside the message or call they
// belong to.
struct POINT {
  int16_t x;
  int16_t y;
};

// The right and bottom edges lie outside the rectangle, so the width is right - left: from 10 to
// 20 covers the pixels 10 to 19.
struct RECT {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
};
using LPRECT = RECT*;
using LPPOINT = POINT*;

// One queued message as GetMessage and PeekMessage fill it in. time and pt belong to the moment
// the message arose, not to the moment it is read.
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

using WNDPROC = LRESULT (*)(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
using DLGPROC = BOOL (*)(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
using TIMERPROC = void (*)(HWND hWnd, UINT message, UINT idTimer, DWORD time);
using HOOKPROC = DWORD (*)(INT code, WPARAM wParam, LPARAM lParam);
// A procedure of any of the kinds above, as MakeProcInstance and GetProcAddress hand them.
using FARPROC = void (*)();

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  // Bytes reserved behind the class and, in cbWndExtra, behind each window. GetWindowWord and
  // SetWindowWord reach the window's bytes with offsets from 0 up.
  INT cbClsExtra;
  INT cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  // By Win16 convention this may also hold a COLOR_ index plus 1, such as COLOR_WINDOW + 1 = 6.
  // The 1 is added because COLOR_SCROLLBAR is 0, which would mean no brush.
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// The members are the arguments of CreateWindowEx in reverse order, which is why cy stands before
// cx and y before x. Keep this in mind when filling one by position.
struct CREATESTRUCT {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  INT cy;
  INT cx;
  INT y;
  INT x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

// BeginPaint fills this and EndPaint needs the same structure back. rcPaint bounds the part of the
// client area that has to be redrawn.
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};

// Window messages
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
constexpr UINT WM_NCMBUTTONUP = 0x00A8;
constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
// A palette device's: to the window being activated, which may realise its palette in the
// foreground (TRUE: it did); to every top-level window once the system palette changed
// (wParam: the window whose realisation changed it).
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_PALETTECHANGED = 0x0311;
// Numbers from here up depend on the window's class. BM_GETCHECK, EM_GETSEL, STM_SETICON and
// DM_GETDEFID are all 0x0400, so a message sent to the wrong kind of window is taken for another
// one.
constexpr UINT WM_USER = 0x0400;

// WM_HSCROLL and WM_VSCROLL: what the scroll bar or control asks for
constexpr WPARAM SB_LINEUP = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_THUMBPOSITION = 4;
// Arrives repeatedly while the thumb is dragged; SB_THUMBPOSITION follows once it is let go.
constexpr WPARAM SB_THUMBTRACK = 5;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_ENDSCROLL = 8;

// WM_ACTIVATE
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// WM_SYSCOMMAND
constexpr WPARAM SC_SIZE = 0xF000;
// In WM_SYSCOMMAND the low four bits of wParam are used by the system, so mask with 0xFFF0 before
// comparing: 0xF012 then becomes SC_MOVE.
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_NEXTWINDOW = 0xF040;
constexpr WPARAM SC_PREVWINDOW = 0xF050;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_MOUSEMENU = 0xF090;
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_TASKLIST = 0xF130;
constexpr WPARAM SC_HOTKEY = 0xF150;
constexpr WPARAM SC_SCREENSAVE = 0xF140;
constexpr WPARAM SC_RESTORE = 0xF120;

// Mouse key states in wParam
constexpr WPARAM MK_LBUTTON = 0x0001;
// MK_ values are bits that can be combined, while the VK_ values below are plain codes. The two
// must not be mixed: 0x0010 is MK_MBUTTON here and VK_SHIFT there.
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// Virtual keys
constexpr WPARAM VK_LBUTTON = 0x01;
constexpr WPARAM VK_RBUTTON = 0x02;
constexpr WPARAM VK_MBUTTON = 0x04;
constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_CONTROL = 0x11;
// The Alt key.
constexpr WPARAM VK_MENU = 0x12;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_PRIOR = 0x21;
constexpr WPARAM VK_NEXT = 0x22;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_INSERT = 0x2D;
constexpr WPARAM VK_DELETE = 0x2E;
constexpr WPARAM VK_F1 = 0x70;
// Function keys are numbered without gaps, so Fn is VK_F1 + n - 1: F4 is 0x73 and F12 is 0x7B.
constexpr WPARAM VK_F4 = 0x73;
constexpr WPARAM VK_F12 = 0x7B;

// Class styles
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
// Without this style a window gets no double-click messages. With it, the second press arrives as
// WM_LBUTTONDBLCLK in place of a WM_LBUTTONDOWN.
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_SAVEBITS = 0x0800;

// Window styles
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
// This is WS_BORDER | WS_DLGFRAME, so a window with only a border also gives a nonzero result when
// masked with it. Test for a caption with (style & WS_CAPTION) == WS_CAPTION.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
// The WS_ styles use bits 16 and up. The lower half belongs to the window's class, so 0x0001 is
// BS_DEFPUSHBUTTON for a button and LBS_NOTIFY for a list box.
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;

// ShowWindow
constexpr INT SW_HIDE = 0;
constexpr INT SW_SHOWNORMAL = 1;
constexpr INT SW_SHOW = 5;
// Shows the window but leaves activation where it is, unlike SW_SHOW.
constexpr INT SW_SHOWNA = 8;

// GetWindowLong / GetWindowWord
constexpr INT GWL_WNDPROC = -4;
// Negative indexes name the system's own fields, while offsets from 0 up address the cbWndExtra
// bytes. GWW_ values go with the Word functions and GWL_ values with the Long ones.
constexpr INT GWW_HINSTANCE = -6;
constexpr INT GWW_HWNDPARENT = -8;
constexpr INT GWW_ID = -12;
constexpr INT GWL_STYLE = -16;
constexpr INT GWL_EXSTYLE = -20;

// GetSystemMetrics
constexpr INT SM_CXSCREEN = 0;
constexpr INT SM_CYSCREEN = 1;
constexpr INT SM_CYCAPTION = 4;
constexpr INT SM_CXBORDER = 5;
constexpr INT SM_CYBORDER = 6;
constexpr INT SM_CXDLGFRAME = 7;
constexpr INT SM_CYDLGFRAME = 8;
constexpr INT SM_CXICON = 11;
constexpr INT SM_CYICON = 12;
constexpr INT SM_CXCURSOR = 13;
constexpr INT SM_CYCURSOR = 14;
constexpr INT SM_PENWINDOWS = 41;

// Hooks
constexpr INT WH_MSGFILTER = -1;
constexpr INT MSGF_DIALOGBOX = 0;
constexpr INT MSGF_MENU = 2;

// Hit-test codes: WM_NCHITTEST's answers, as WM_SETCURSOR and the WM_NC mouse messages carry them
constexpr INT HTERROR = -2;
// Negative codes lose their sign in an unsigned word: this one reads as 0xFFFF there and equals
// the constant only after a cast to INT.
constexpr INT HTTRANSPARENT = -1;  // the window lets the point through to what lies below
constexpr INT HTNOWHERE = 0;
constexpr INT HTCLIENT = 1;
// A window that answers this for a point of its client area can be dragged by that point, as if it
// were the title bar.
constexpr INT HTCAPTION = 2;
constexpr INT HTSYSMENU = 3;
constexpr INT HTBORDER = 18;

// WM_MOUSEACTIVATE's answers
constexpr LRESULT MA_ACTIVATE = 1;
// Activates the window but discards the click, so no button message follows.
constexpr LRESULT MA_ACTIVATEANDEAT = 2;
constexpr LRESULT MA_NOACTIVATE = 3;

// Menu items
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
// Zero, like MF_ENABLED, so neither can be tested as a bit; they hold when MF_BYPOSITION, or
// MF_GRAYED and MF_DISABLED, are absent.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

// GetSysColor
constexpr INT COLOR_SCROLLBAR = 0;
constexpr INT COLOR_BACKGROUND = 1;
constexpr INT COLOR_ACTIVECAPTION = 2;
constexpr INT COLOR_INACTIVECAPTION = 3;
constexpr INT COLOR_MENU = 4;
constexpr INT COLOR_WINDOW = 5;
constexpr INT COLOR_WINDOWFRAME = 6;
constexpr INT COLOR_MENUTEXT = 7;
constexpr INT COLOR_WINDOWTEXT = 8;
constexpr INT COLOR_CAPTIONTEXT = 9;
constexpr INT COLOR_ACTIVEBORDER = 10;
constexpr INT COLOR_INACTIVEBORDER = 11;
constexpr INT COLOR_APPWORKSPACE = 12;
constexpr INT COLOR_HIGHLIGHT = 13;
constexpr INT COLOR_HIGHLIGHTTEXT = 14;
constexpr INT COLOR_BTNFACE = 15;
constexpr INT COLOR_BTNSHADOW = 16;
constexpr INT COLOR_GRAYTEXT = 17;
constexpr INT COLOR_BTNTEXT = 18;
constexpr INT COLOR_INACTIVECAPTIONTEXT = 19;
constexpr INT COLOR_BTNHIGHLIGHT = 20;

// Stock cursors and icons
inline LPCSTR const IDC_ARROW = MAKEINTRESOURCE(32512);
inline LPCSTR const IDC_IBEAM = MAKEINTRESOURCE(32513);
inline LPCSTR const IDC_WAIT = MAKEINTRESOURCE(32514);
inline LPCSTR const IDC_CROSS = MAKEINTRESOURCE(32515);
inline LPCSTR const IDC_UPARROW = MAKEINTRESOURCE(32516);
// The same number as IDC_ARROW. Only the choice between LoadIcon and LoadCursor decides which of
// the two is meant.
inline LPCSTR const IDI_APPLICATION = MAKEINTRESOURCE(32512);
inline LPCSTR const IDI_HAND = MAKEINTRESOURCE(32513);
inline LPCSTR const IDI_QUESTION = MAKEINTRESOURCE(32514);
inline LPCSTR const IDI_EXCLAMATION = MAKEINTRESOURCE(32515);
inline LPCSTR const IDI_ASTERISK = MAKEINTRESOURCE(32516);

// Windows and classes
BOOL RegisterClass(const WNDCLASS* wndClass);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, INT x, INT y, INT width, INT height, HWND parent,
                  HMENU menu, HINSTANCE instance, void* param);
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, INT x, INT y, INT width,
                    INT height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
BOOL ShowWindow(HWND hWnd, INT command);
BOOL IsWindowVisible(HWND hWnd);
void MoveWindow(HWND hWnd, INT x, INT y, INT width, INT height, BOOL repaint);
void GetClientRect(HWND hWnd, LPRECT rect);
// Grows a client rectangle to the window rectangle that a window of this style needs.
void AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
void GetWindowRect(HWND hWnd, LPRECT rect);
HWND GetDesktopWindow();
HWND GetParent(HWND hWnd);
LONG GetWindowLong(HWND hWnd, INT index);
LONG SetWindowLong(HWND hWnd, INT index, LONG value);
WORD GetWindowWord(HWND hWnd, INT index);
WORD SetWindowWord(HWND hWnd, INT index, WORD value);
INT GetClassName(HWND hWnd, LPSTR buffer, INT bufferSize);
void ClientToScreen(HWND hWnd, LPPOINT point);
void ScreenToClient(HWND hWnd, LPPOINT point);
BOOL EnableWindow(HWND hWnd, BOOL enable);
BOOL IsWindowEnabled(HWND hWnd);
void SetWindowText(HWND hWnd, LPCSTR text);
INT GetWindowText(HWND hWnd, LPSTR buffer, INT bufferSize);
HWND GetDlgItem(HWND hDlg, INT id);

// Messages
LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GetMessage(LPMSG msg, HWND hWnd, UINT first, UINT last);
BOOL PeekMessage(LPMSG msg, HWND hWnd, UINT first, UINT last, UINT remove);
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
BOOL TranslateMessage(const MSG* msg);
LONG DispatchMessage(const MSG* msg);
void PostQuitMessage(INT exitCode);
UINT RegisterWindowMessage(LPCSTR name);
DWORD GetMessagePos();
LONG GetMessageTime();
UINT GetDoubleClickTime();

// Timers
UINT SetTimer(HWND hWnd, UINT id, UINT elapse, TIMERPROC timerProc);
BOOL KillTimer(HWND hWnd, UINT id);

// Focus, activation, capture, cursor
HWND SetFocus(HWND hWnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();
// Sends mouse input to this window even when the pointer leaves it, until ReleaseCapture.
// Typically taken on a button press and released when the button goes up.
HWND SetCapture(HWND hWnd);
void ReleaseCapture();
HWND GetCapture();
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
void GetCursorPos(LPPOINT point);
void SetCursorPos(INT x, INT y);
// Changes a counter and returns its new value; the pointer shows while the counter is 0 or more.
// Each FALSE therefore needs one TRUE to undo it.
INT ShowCursor(BOOL show);
INT GetSystemMetrics(INT index);

// Hooks and procedure instances
FARPROC SetWindowsHook(INT filterType, FARPROC hookProc);
BOOL UnhookWindowsHook(INT filterType, FARPROC hookProc);
// nextHook is the address of the variable in which the program keeps what SetWindowsHook returned,
// so that the call can be passed on to the hook installed before.
DWORD DefHookProc(INT code, WPARAM wParam, LPARAM lParam, FARPROC* nextHook);
BOOL CallMsgFilter(LPMSG msg, INT code);
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);
FARPROC GetProcAddress(HINSTANCE module, LPCSTR name);

// Painting
HDC GetDC(HWND hWnd);
// A DC of the whole window, its frame included, with the window's top left at (0, 0).
HDC GetWindowDC(HWND hWnd);
// Gives back a DC from GetDC or GetWindowDC. DCs from CreateDC and CreateCompatibleDC go to
// DeleteDC, and those from BeginPaint to EndPaint.
INT ReleaseDC(HWND hWnd, HDC hdc);
// For use while handling WM_PAINT. It marks the update region as valid; a handler that neither
// calls it nor validates the region gets WM_PAINT again and again.
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* paint);
void EndPaint(HWND hWnd, const PAINTSTRUCT* paint);
// Draws nothing itself: the area is added to the update region and painted with a later WM_PAINT.
// UpdateWindow brings that message at once.
void InvalidateRect(HWND hWnd, const RECT* rect, BOOL erase);
void ValidateRect(HWND hWnd, const RECT* rect);
void UpdateWindow(HWND hWnd);
INT FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC hdc, const RECT* rect);
void SetRect(LPRECT rect, INT left, INT top, INT right, INT bottom);
void CopyRect(LPRECT destination, const RECT* source);
// Counts the left and top edges in and the right and bottom edges out: for (0, 0, 10, 10) the
// point (9, 9) is inside and (10, 10) is not.
BOOL PtInRect(const RECT* rect, POINT point);
// Moves both sides, so the width changes by twice dx: 10 to 20 with dx = 2 becomes 8 to 22,
// growing from 10 to 14. Negative values shrink the rectangle.
void InflateRect(LPRECT rect, INT dx, INT dy);
void OffsetRect(LPRECT rect, INT dx, INT dy);
DWORD GetSysColor(INT index);

// DrawText
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
// Vertical centring, like DT_BOTTOM, takes effect only together with DT_SINGLELINE.
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_EXTERNALLEADING = 0x0200;
constexpr UINT DT_CALCRECT = 0x0400;
// Without this flag an ampersand is not drawn but underlines the character after it, so text that
// comes from the user needs it.
constexpr UINT DT_NOPREFIX = 0x0800;
// The height of the text drawn (or, with DT_CALCRECT, measured into `rect`); 0 on failure.
INT DrawText(HDC hdc, LPCSTR text, INT length, RECT* rect, UINT format);

// Palettes as USER selects them into device contexts
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
// Comes after SelectPalette and before drawing; selecting alone does not map the palette's colours
// to the device.
UINT RealizePalette(HDC hdc);

// Menus
HMENU GetSystemMenu(HWND hWnd, BOOL revert);
// The item's former MF_GRAYED and MF_DISABLED flags, or -1 when there is no such item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);

// Dialogs and message boxes
INT DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc);
// Runs its own message loop and returns only after EndDialog, with the result given there.
// initParam reaches the procedure as the lParam of WM_INITDIALOG.
INT DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc, LPARAM initParam);
// The template lies in a global block: the block bounds what is read of it.
INT DialogBoxIndirect(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner, DLGPROC dialogProc);
INT DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner, DLGPROC dialogProc,
                           LPARAM initParam);
// Returns at once with a modeless dialog. The program's loop has to offer it messages through
// IsDialogMessage, and it is closed with DestroyWindow rather than EndDialog.
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc, LPARAM initParam);
HWND CreateDialogIndirect(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC dialogProc);
HWND CreateDialogIndirectParam(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC dialogProc,
                               LPARAM initParam);
void EndDialog(HWND hDlg, INT result);
LRESULT DefDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// When this returns TRUE the message has been dealt with and must not go on to TranslateMessage
// and DispatchMessage.
BOOL IsDialogMessage(HWND hDlg, LPMSG msg);
void MapDialogRect(HWND hDlg, LPRECT rect);
// The low word is the base width and the high word the base height. A dialog unit is a quarter of
// the width and an eighth of the height: with 8 and 16, 40 by 16 units are 80 by 32 pixels.
DWORD GetDialogBaseUnits();
HWND GetNextDlgTabItem(HWND hDlg, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND hDlg, HWND control, BOOL previous);
INT GetDlgCtrlID(HWND hWnd);
INT GetDlgItemText(HWND hDlg, INT id, LPSTR buffer, INT bufferSize);
void SetDlgItemText(HWND hDlg, INT id, LPCSTR text);
// A result of 0 can be a real 0 or text that is no number; translated tells them apart. With
// isSigned, -5 comes back as 65531 and has to be cast to INT.
UINT GetDlgItemInt(HWND hDlg, INT id, BOOL* translated, BOOL isSigned);
void SetDlgItemInt(HWND hDlg, INT id, UINT value, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND hDlg, INT id, UINT message, WPARAM wParam, LPARAM lParam);
void CheckDlgButton(HWND hDlg, INT id, UINT check);
UINT IsDlgButtonChecked(HWND hDlg, INT id);
// Checks checkId and clears the others from firstId to lastId, so the ids of one group must follow
// each other without foreign ones between.
void CheckRadioButton(HWND hDlg, INT firstId, INT lastId, INT checkId);
INT GetWindowTextLength(HWND hWnd);

// Dialog template styles
constexpr DWORD DS_ABSALIGN = 0x0001;
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_LOCALEDIT = 0x0020;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_NOIDLEMSG = 0x0100;

// The bytes behind a dialog window for its procedure's use: DWL_MSGRESULT holds the result of
// a message the dialog procedure handled, DWL_USER is free for the program.
constexpr INT DLGWINDOWEXTRA = 30;
constexpr INT DWL_MSGRESULT = 0;
// Addressed with SetWindowLong, this takes bytes 8 to 11 of the DLGWINDOWEXTRA bytes. A dialog
// class of the program's own must reserve at least that many in cbWndExtra.
constexpr INT DWL_USER = 8;

// Dialog messages; DM_GETDEFID answers MAKELONG(id, DC_HASDEFID), or 0 without a default.
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
// Sits in the high word to tell a default id from no default at all: id 1 gives 0x534B0001, whose
// high word is tested before the low word is used.
constexpr WORD DC_HASDEFID = 0x534B;

// WM_GETDLGCODE: what a control wants of the keys and what kind of control it is
constexpr UINT DLGC_WANTARROWS = 0x0001;
constexpr UINT DLGC_WANTTAB = 0x0002;
constexpr UINT DLGC_WANTALLKEYS = 0x0004;
// The same bit as DLGC_WANTALLKEYS; the two names differ only in how the answer is meant.
constexpr UINT DLGC_WANTMESSAGE = 0x0004;
constexpr UINT DLGC_HASSETSEL = 0x0008;
constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr UINT DLGC_RADIOBUTTON = 0x0040;
constexpr UINT DLGC_WANTCHARS = 0x0080;
constexpr UINT DLGC_STATIC = 0x0100;
constexpr UINT DLGC_BUTTON = 0x2000;

// WM_CTLCOLOR: the kind of control in the high word of lParam
constexpr WORD CTLCOLOR_MSGBOX = 0;
// The low word of lParam is the control's window and wParam is its DC, on which the handler sets
// text and background colours before returning the brush.
constexpr WORD CTLCOLOR_EDIT = 1;
constexpr WORD CTLCOLOR_LISTBOX = 2;
constexpr WORD CTLCOLOR_BTN = 3;
constexpr WORD CTLCOLOR_DLG = 4;
constexpr WORD CTLCOLOR_SCROLLBAR = 5;
constexpr WORD CTLCOLOR_STATIC = 6;

// Buttons
constexpr DWORD BS_PUSHBUTTON = 0x00;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
constexpr DWORD BS_CHECKBOX = 0x02;
// The button kinds are numbers, not bits: this 3 is not BS_DEFPUSHBUTTON plus BS_CHECKBOX. Mask
// the style with 0x0F and compare; BS_LEFTTEXT is a separate flag above them.
constexpr DWORD BS_AUTOCHECKBOX = 0x03;
constexpr DWORD BS_RADIOBUTTON = 0x04;
constexpr DWORD BS_3STATE = 0x05;
constexpr DWORD BS_AUTO3STATE = 0x06;
constexpr DWORD BS_GROUPBOX = 0x07;
constexpr DWORD BS_USERBUTTON = 0x08;
constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
constexpr DWORD BS_OWNERDRAW = 0x0B;
constexpr DWORD BS_LEFTTEXT = 0x20;
constexpr UINT BM_GETCHECK = WM_USER + 0;
constexpr UINT BM_SETCHECK = WM_USER + 1;
constexpr UINT BM_GETSTATE = WM_USER + 2;
constexpr UINT BM_SETSTATE = WM_USER + 3;
constexpr UINT BM_SETSTYLE = WM_USER + 4;
// A press by the keyboard (a mnemonic, an arrow into a radio button): the button acts as if
// it had been clicked with the mouse.
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_INDETERMINATE = 2;
// Zero, so the high word alone cannot tell a button's click from a menu choice; for a menu the low
// word of lParam is 0 too.
constexpr WORD BN_CLICKED = 0;

// Edits
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr UINT EM_GETSEL = WM_USER + 0;
constexpr UINT EM_SETSEL = WM_USER + 1;  // lParam: MAKELONG(start, end)
constexpr UINT EM_LIMITTEXT = WM_USER + 21;
// This platform's own: its keyboards type Unicode text. A character that the code page cannot
// hold comes as WM_CHAR '?' with KF_NOTINCODEPAGE in lParam, and an ES_PASSWORD edit keeps it
// (typed or pasted) as CH_NOTINCODEPAGE, one of the bytes that the code page leaves undefined,
// so that the text can be refused rather than taken as question marks.
constexpr LPARAM KF_NOTINCODEPAGE = 0x02000000;
constexpr char CH_NOTINCODEPAGE = '\x81';

// Statics
constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr UINT STM_SETICON = WM_USER + 0;

// List boxes, combo boxes and scroll bars, as templates name their styles
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;  // the parent draws each row (WM_DRAWITEM)
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;  // else the height is cut to whole rows
constexpr DWORD LBS_STANDARD = 0x00A00003;      // LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

// Button states and the style flags BM_GETSTATE answers beside the check
constexpr UINT BST_PUSHED = 0x0004;
// Shares the answer with the check state in the low two bits: a checked button with the focus
// gives 0x0009, and masking with 3 leaves BST_CHECKED.
constexpr UINT BST_FOCUS = 0x0008;

// Edit messages and notifications (in the high word of WM_COMMAND's lParam)
constexpr UINT EM_REPLACESEL = WM_USER + 18;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
// Sent before the changed text is shown, while EN_CHANGE is sent after it.
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_MAXTEXT = 0x0501;

// List box messages, answers and notifications
constexpr UINT LB_ADDSTRING = WM_USER + 1;
constexpr UINT LB_RESETCONTENT = WM_USER + 5;
constexpr UINT LB_SETCURSEL = WM_USER + 7;
constexpr UINT LB_GETCURSEL = WM_USER + 9;
constexpr UINT LB_GETTEXT = WM_USER + 10;
constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
constexpr UINT LB_GETCOUNT = WM_USER + 12;
constexpr UINT LB_DIR = WM_USER + 14;
constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
constexpr UINT LB_GETITEMDATA = WM_USER + 26;
constexpr UINT LB_SETITEMDATA = WM_USER + 27;
constexpr LRESULT LB_ERR = -1;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;

// Owner-drawn controls: WM_DRAWITEM's lParam points at a DRAWITEMSTRUCT
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_FOCUS = 0x0010;
struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  DWORD itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// LB_DIR: what is listed beside the files that match the pattern
constexpr UINT DDL_READWRITE = 0x0000;
constexpr UINT DDL_DIRECTORY = 0x0010;
constexpr UINT DDL_DRIVES = 0x4000;
// Leaves out the ordinary files: DDL_DIRECTORY | DDL_EXCLUSIVE, 0x8010, lists directories alone.
constexpr UINT DDL_EXCLUSIVE = 0x8000;

// Combo box messages, answers and notifications
constexpr UINT CB_ADDSTRING = WM_USER + 3;
// Combo boxes number their messages apart from list boxes: WM_USER + 5 fills this one from a
// directory but is LB_RESETCONTENT to a list box.
constexpr UINT CB_DIR = WM_USER + 5;
constexpr UINT CB_GETCOUNT = WM_USER + 6;
constexpr UINT CB_GETCURSEL = WM_USER + 7;
constexpr UINT CB_GETLBTEXT = WM_USER + 8;
constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
constexpr UINT CB_RESETCONTENT = WM_USER + 11;
constexpr UINT CB_SETCURSEL = WM_USER + 14;
constexpr UINT CB_SHOWDROPDOWN = WM_USER + 15;
constexpr UINT CB_GETDROPPEDSTATE = WM_USER + 23;
constexpr LRESULT CB_ERR = -1;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;

// Whether a key is down: the high bit of the answer
INT GetKeyState(INT key);

// The caret
BOOL CreateCaret(HWND hWnd, HBITMAP bitmap, INT width, INT height);
BOOL DestroyCaret();
// A new caret is hidden until this call, and hiding adds up: after two calls of HideCaret it takes
// two of ShowCaret. Create the caret on WM_SETFOCUS and destroy it on WM_KILLFOCUS.
BOOL ShowCaret(HWND hWnd);
BOOL HideCaret(HWND hWnd);
BOOL SetCaretPos(INT x, INT y);
BOOL GetCaretPos(LPPOINT point);
UINT GetCaretBlinkTime();

// The clipboard: text only, as CF_TEXT in a global block the clipboard then owns
constexpr UINT CF_TEXT = 1;
BOOL OpenClipboard(HWND hWnd);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Call it between OpenClipboard and CloseClipboard, after EmptyClipboard. Once it succeeds, the
// program must no longer free or change the block.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The block stays the clipboard's: copy the text out before CloseClipboard and do not free it.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

// A dotted rectangle drawn by inverting, so that drawing it twice takes it away
void DrawFocusRect(HDC hdc, const RECT* rect);
BOOL DrawIcon(HDC hdc, INT x, INT y, HICON icon);

// MessageBox: the buttons, the icon, which button is the default and who may not go on meanwhile
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
// Each group of flags has its own mask. MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x0124,
// which splits into buttons 4, icon 0x20 and default button 0x0100.
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_MODEMASK = 0x3000;

constexpr INT IDOK = 1;
// Also the id that a dialog receives in WM_COMMAND when Esc is pressed, even if it has no such
// button; Enter without a default button gives IDOK.
constexpr INT IDCANCEL = 2;
constexpr INT IDABORT = 3;
constexpr INT IDRETRY = 4;
constexpr INT IDIGNORE = 5;
constexpr INT IDYES = 6;
constexpr INT IDNO = 7;

INT MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// Help: this platform has no help system, so every request gives FALSE.
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
BOOL WinHelp(HWND hWnd, LPCSTR helpFile, UINT command, DWORD data);

// Strings
INT LoadString(HINSTANCE instance, UINT id, LPSTR buffer, INT bufferSize);
// Takes no buffer size, so the caller must provide room for the longest result. The variable
// arguments are not converted to match the format: 16-bit values arrive as int, a LONG needs %ld.
INT wsprintf(LPSTR buffer, LPCSTR format, ...);
INT lstrcmp(LPCSTR first, LPCSTR second);
// Ignores case, unlike lstrcmp. For both, only the sign of the result matters, with 0 for equal
// strings.
INT lstrcmpi(LPCSTR first, LPCSTR second);
INT lstrlen(LPCSTR text);
// Both change the string in place and give it back; a pointer whose value fits in 16 bits
// carries one character instead, whose case is given back in the same form.
LPSTR AnsiUpper(LPSTR text);
// In the one-character form the result is a number and must not be read through: the value 0x41
// comes back as 0x61.
LPSTR AnsiLower(LPSTR text);
