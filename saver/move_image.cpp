#include "dib/dib.h"
#include "saver/motion.h"
#include "saver/saver_window.h"
#include "saver/settings.h"

namespace {

int16_t Max16(int16_t a, int16_t b) { return a > b ? a : b; }
int16_t Min16(int16_t a, int16_t b) { return a < b ? a : b; }

void FillBlack(HDC hDC, const RECT* lprc) { FillRect(hDC, lprc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); }

// The two strips of the rule cover the old image only when it moved right by less than
// its width. After a move to the left or a restart, this blanks the rest of the old
// place: every part of rcOld outside rcNew, as bands above, below, left and right of it,
// so that nothing is painted over the image just drawn.
void BlankOutside(HDC hDC, const RECT* lprcOld, const RECT* lprcNew) {
  const int16_t yTop = Max16(lprcOld->top, lprcNew->top);
  const int16_t yBottom = Min16(lprcOld->bottom, lprcNew->bottom);
  if (yTop >= yBottom || lprcOld->left >= lprcNew->right || lprcNew->left >= lprcOld->right) {
    FillBlack(hDC, lprcOld);  // the two do not overlap
    return;
  }
  const RECT rcAbove{lprcOld->left, lprcOld->top, lprcOld->right, yTop};
  const RECT rcBelow{lprcOld->left, yBottom, lprcOld->right, lprcOld->bottom};
  const RECT rcLeft{lprcOld->left, yTop, Min16(lprcOld->right, lprcNew->left), yBottom};
  const RECT rcRight{Max16(lprcOld->left, lprcNew->right), yTop, lprcOld->right, yBottom};
  FillBlack(hDC, &rcAbove);
  FillBlack(hDC, &rcBelow);
  FillBlack(hDC, &rcLeft);
  FillBlack(hDC, &rcRight);
}

RECT ImageRect(POINT pt, int16_t bmWidth, int16_t bmHeight) {
  return RECT{pt.x, pt.y, static_cast<int16_t>(pt.x + bmWidth), static_cast<int16_t>(pt.y + bmHeight)};
}

}  // namespace

void MoveImage(HWND hWnd) {
  const auto bmWidth = static_cast<int16_t>(GetDIBWidth(hbmImage));
  const auto bmHeight = static_cast<int16_t>(GetDIBHeight(hbmImage));

  const HDC hDC = GetDC(hWnd);
  RECT rcWnd;
  GetClientRect(hWnd, &rcWnd);

  MOTIONSTEP step;
  ComputeMotionStep(&rcWnd, bmWidth, bmHeight, &step);
  if (step.bBounce && bSound != 0 && lpWave != nullptr) {
    sndPlaySound(static_cast<LPCSTR>(lpWave), SND_ASYNC | SND_NODEFAULT | SND_MEMORY);
  }

  DrawDIB(hDC, hbmImage, hPal, xPos, yPos);
  FillBlack(hDC, &step.rcFirst);
  FillBlack(hDC, &step.rcSecond);
  if (xVelocInit < 0 || step.bRestart) {
    const RECT rcOld = ImageRect(step.ptOld, bmWidth, bmHeight);
    const RECT rcNew = ImageRect(step.ptNew, bmWidth, bmHeight);
    BlankOutside(hDC, &rcOld, &rcNew);
  }

  ReleaseDC(hWnd, hDC);
}
