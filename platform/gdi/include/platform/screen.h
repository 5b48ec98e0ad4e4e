// The screen surface and the device contexts that draw on it: the meeting point of GDI,
// which draws, USER, which decides where windows may draw, and the host, which shows it.
#pragma once

#include <cstdint>
#include <vector>

#include "host/host.h"
#include "win16/types.h"

namespace platform {

// A rectangle in screen pixels: covers left and top, stops before right and bottom.
struct ScreenRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// (Re)creates the screen, black, at the given size; reported to programs as 24 bits per
// pixel and 1 plane. The start-up code calls this once; tests may call it again.
void CreateScreen(int width, int height);
int ScreenWidth();
int ScreenHeight();
// 0x00RRGGBB pixels, top row first, ScreenWidth() pixels a row: in the host's memory where
// it lends some (host::Host::screen_memory), which may move while the host waits.
uint32_t* ScreenPixels();
host::SurfaceView ScreenView();

// Every drawing on the screen adds what it touched; TakeScreenDamage hands that over once.
void AddScreenDamage(const ScreenRect& rect);
std::vector<ScreenRect> TakeScreenDamage();
// Hands the damage since the last call to the host's present().
void PresentScreen();

// A device context drawing on the screen, its device origin at (origin_x, origin_y) in
// screen pixels, clipped to the union of `visible` (screen pixels). USER makes these for
// GetDC and BeginPaint and frees them with DeleteDC.
HDC CreateScreenDC(int origin_x, int origin_y, std::vector<ScreenRect> visible);
// Moves or re-clips a screen DC, when its window moves or is covered or uncovered.
void SetScreenDCGeometry(HDC hdc, int origin_x, int origin_y, std::vector<ScreenRect> visible);

}  // namespace platform
