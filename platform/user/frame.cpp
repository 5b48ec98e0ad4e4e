/*
 * Divides a window into border, caption, system-menu box and client area, then paints the frame or
 * tells which part a screen point hits. Painting and hit testing both take their caption and menu
 * box from LayoutFrame, so what is drawn and what is hit agree. Positions are relative to the
 * window's top left: HitTestFrame subtracts the window's origin first, and PaintFrame draws
 * through a window DC. Painting runs from the outer lines inward, with the menu box and title laid
 * over the filled caption. No state is kept here; the active look comes from the window's
 * frame_active.
 */
#include "user/frame.h"

#include <algorithm>

#include "user/system_colors.h"
#include "win16/gdi.h"

namespace platform::user {
namespace {

constexpr int kCaptionBar = kCaptionHeight - 1;  // without the line below it
constexpr int kMenuBarWidth = 13;                // the system-menu box's bar

void Fill(HDC hdc, const ScreenRect& rect, INT color) { FillSysColor(hdc, ToRect(rect), color); }

void Outline(HDC hdc, const ScreenRect& rect, INT color) { FrameSysColor(hdc, ToRect(rect), color); }

ScreenRect Inset(const ScreenRect& rect, int by) {
  return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

// Right and bottom edges are outside, so parts that touch do not both claim a point.
bool Contains(const ScreenRect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the middle test matches WS_DLGFRAME alone
// and not a captioned window.
bool HasDialogFrame(DWORD style, DWORD ex_style) {
  return (ex_style & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME || (style & WS_THICKFRAME);
}

// The box's bar: a white bar in a black outline with a grey shadow, as on a space bar.
void PaintMenuBox(HDC hdc, const ScreenRect& box) {
  Fill(hdc, box, COLOR_BTNFACE);
  Fill(hdc, {box.right, box.top, box.right + 1, box.bottom}, COLOR_WINDOWFRAME);
  // In a box 19 by 19 the bar starts 3 from the left and 7 from the top. The shadow goes first,
  // one pixel down and right, so the bar leaves only its right and bottom edges showing.
  const int left = box.left + (box.right - box.left - kMenuBarWidth) / 2;
  const int top = box.top + (box.bottom - box.top) / 2 - 2;
  const ScreenRect bar{left, top, left + kMenuBarWidth, top + 4};
  Fill(hdc, {bar.left + 1, bar.top + 1, bar.right + 1, bar.bottom + 1}, COLOR_BTNSHADOW);
  Fill(hdc, bar, COLOR_WINDOWFRAME);
  Fill(hdc, Inset(bar, 1), COLOR_BTNHIGHLIGHT);
}

void PaintCaption(HDC hdc, const Window& window, const FrameLayout& frame, bool active) {
  Fill(hdc, frame.caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  Fill(hdc, {frame.caption.left, frame.caption.bottom, frame.caption.right, frame.caption.bottom + 1},
       COLOR_WINDOWFRAME);
  ScreenRect text_area = frame.caption;
  if (!IsEmpty(frame.menu_box)) {
    PaintMenuBox(hdc, frame.menu_box);
    // Skips the dividing line that PaintMenuBox draws just right of the box; the title is centred
    // in what remains.
    text_area.left = frame.menu_box.right + 1;
  }
  if (window.text.empty() || IsEmpty(text_area)) return;
  const HGDIOBJ old_font = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  RECT area = ToRect(text_area);
  DrawText(hdc, window.text.c_str(), -1, &area, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  SelectObject(hdc, old_font);
}

}  // namespace

// A 200 by 100 window with WS_CAPTION and WS_SYSMENU has thickness 1, caption {1, 1, 199, 20},
// menu box {1, 1, 20, 20} and client {1, 21, 199, 99}; row 20 is the line below the bar. The max
// calls make the client of a tiny window empty instead of reversed.
FrameLayout LayoutFrame(DWORD style, DWORD ex_style, int width, int height) {
  FrameLayout frame;
  frame.thickness = HasDialogFrame(style, ex_style) ? kDialogFrameWidth : (style & WS_BORDER) ? kBorderWidth : 0;
  const int t = frame.thickness;
  int top = t;
  if ((style & WS_CAPTION) == WS_CAPTION) {
    frame.caption = {t, t, std::max(t, width - t), t + kCaptionBar};
    if (style & WS_SYSMENU) frame.menu_box = {t, t, t + kCaptionBar, t + kCaptionBar};
    top += kCaptionBar + 1;
  }
  frame.client = {t, top, std::max(t, width - t), std::max(top, height - t)};
  return frame;
}

LRESULT HitTestFrame(const Window& window, POINT screen) {
  const ScreenRect rect = UnclippedScreenRectOf(window);
  const int x = screen.x - rect.left;
  const int y = screen.y - rect.top;
  if (!Contains({0, 0, rect.right - rect.left, rect.bottom - rect.top}, x, y)) return HTNOWHERE;
  const FrameLayout frame = LayoutFrame(window.style, window.ex_style, rect.right - rect.left, rect.bottom - rect.top);
  const ScreenRect client = Offset(window.client, -window.rect.left, -window.rect.top);
  if (Contains(client, x, y)) return HTCLIENT;
  // The menu box lies inside the caption, so it must be tested first. The line below the caption
  // is in neither and falls through to HTBORDER.
  if (Contains(frame.menu_box, x, y)) return HTSYSMENU;
  if (Contains(frame.caption, x, y)) return HTCAPTION;
  return HTBORDER;
}

void PaintFrame(HWND hwnd) {
  const Window* window = FindWindow(hwnd);
  if (window == nullptr) return;
  const int width = window->rect.right - window->rect.left;
  const int height = window->rect.bottom - window->rect.top;
  const FrameLayout frame = LayoutFrame(window->style, window->ex_style, width, height);
  if (frame.thickness == 0 && IsEmpty(frame.caption)) return;
  const bool active = window->frame_active;
  const HDC hdc = GetWindowDC(hwnd);
  const ScreenRect all{0, 0, width, height};
  Outline(hdc, all, COLOR_WINDOWFRAME);
  if (frame.thickness == kDialogFrameWidth) {
    // A sizing frame takes the border colours, a dialog frame the caption's. The two outlines at 1
    // and 2 fill the middle of the four-pixel frame.
    const INT band = (window->style & WS_THICKFRAME) ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                                     : (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    Outline(hdc, Inset(all, 1), band);
    Outline(hdc, Inset(all, 2), band);
    Outline(hdc, Inset(all, 3), COLOR_WINDOWFRAME);
  }
  if (!IsEmpty(frame.caption)) PaintCaption(hdc, *window, frame, active);
  ReleaseDC(hwnd, hdc);
}

}  // namespace platform::user
