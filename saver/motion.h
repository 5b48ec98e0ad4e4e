// The bouncing motion: where the image goes at each tick of the saver's timer, and what
// of its old place is blanked.
#pragma once

#include "win16/windows.h"

// Motion state. xPos and yPos are set to the start position when the saver window is
// created; yVeloc starts at 0 with the program and again at every restart.
extern int16_t xPos;
extern int16_t yPos;
extern int16_t yVeloc;
extern BOOL bBottom;       // the image has bounced; cleared at the end of a pause
extern WORD wBottomCount;  // ticks spent in the current pause

constexpr WORD PAUSE_TICKS = 10;

// One moving tick worked out before anything is drawn: the old and the new position, the
// two strips of the old place that the Win16 rule blanks, and what else happened.
struct MOTIONSTEP {
  POINT ptOld;
  POINT ptNew;
  RECT rcFirst;   // between the old and the new left edge, over the old height
  RECT rcSecond;  // above or below the new image, over the old width
  BOOL bBounce;   // the image hit the bottom edge going down: its velocity was reversed
  BOOL bRestart;  // the image left the window and was put back at the start
};

// The pause rule of a timer tick: TRUE when this tick is a pause tick, counted here;
// FALSE when the tick moves the image.
BOOL CountPauseTick();

// Advances xPos, yPos and yVeloc by one moving tick inside the client rectangle
// `lprcWnd` for an image of bmWidth x bmHeight, sets bBottom at a bounce, and describes
// the step in `lpStep`. All arithmetic wraps around in 16 bits.
void ComputeMotionStep(const RECT* lprcWnd, int16_t bmWidth, int16_t bmHeight, MOTIONSTEP* lpStep);

// One moving tick on the screen: the step above, the bounce sound, the image drawn at its
// new place, then its old place blanked around it.
void MoveImage(HWND hWnd);
