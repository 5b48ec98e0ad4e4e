/*
 * Moves a falling image by gravity, turns it round at the bottom edge and reports each step as
 * data to draw from. Both functions share bBottom. A bounce sets it; while bPause is on, the pause
 * counter then answers TRUE for ten calls and clears it on the tenth.
 */
#include "saver/motion.h"

#include "saver/settings.h"

int16_t xPos;
int16_t yPos;
int16_t yVeloc;
BOOL bBottom;
WORD wBottomCount;

namespace {

// Positions and velocities are 16-bit: sums wrap around as the machine's registers did.
int16_t Add16(int16_t a, int16_t b) { return static_cast<int16_t>(a + b); }

}  // namespace

BOOL CountPauseTick() {
  if (bPause == 0 || bBottom == 0) {
    return FALSE;
  }
  wBottomCount = static_cast<WORD>(wBottomCount + 1);
  if (wBottomCount == PAUSE_TICKS) {
    wBottomCount = 0;
    bBottom = 0;
  }
  return TRUE;
}

void ComputeMotionStep(const RECT* lprcWnd, int16_t bmWidth, int16_t bmHeight, MOTIONSTEP* lpStep) {
  const int16_t xPosOld = xPos;
  const int16_t yPosOld = yPos;

  yVeloc = Add16(yVeloc, nGravity);  // velocity first, then position
  xPos = Add16(xPos, xVelocInit);
  yPos = Add16(yPos, yVeloc);

  lpStep->bBounce = FALSE;
  // The speed test keeps an image still below the edge from turning again while it rises: at 255,
  // 50 high, edge 300, speed 10 becomes -10.
  if (Add16(yPos, bmHeight) > lprcWnd->bottom && yVeloc > 0) {
    yVeloc = static_cast<int16_t>(-yVeloc);
    bBottom = 1;
    lpStep->bBounce = TRUE;
  }

  lpStep->bRestart = FALSE;
  if (xPos > lprcWnd->right || yPos > lprcWnd->bottom) {
    yVeloc = 0;
    xPos = xPosInit;
    yPos = yPosInit;
    lpStep->bRestart = TRUE;
  }

  lpStep->ptOld = POINT{xPosOld, yPosOld};
  lpStep->ptNew = POINT{xPos, yPos};

  lpStep->rcFirst = RECT{xPosOld, yPosOld, xPos, Add16(yPosOld, bmHeight)};

  lpStep->rcSecond.left = xPosOld;
  lpStep->rcSecond.right = Add16(xPosOld, bmWidth);
  // Rising from 255 to 247 at height 50 uncovers rows 297 to 305.
  if (yPos > yPosOld) {
    lpStep->rcSecond.top = yPosOld;
    lpStep->rcSecond.bottom = yPos;
  } else {
    lpStep->rcSecond.top = Add16(yPos, bmHeight);
    lpStep->rcSecond.bottom = Add16(yPosOld, bmHeight);
  }
}
