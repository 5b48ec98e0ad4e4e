// Little-endian words and double words, as resource data stores them.
#pragma once

#include "win16/types.h"

inline void PutWord(LPBYTE lp, WORD w) {
  lp[0] = LOBYTE(w);
  lp[1] = HIBYTE(w);
}

inline void PutDword(LPBYTE lp, DWORD dw) {
  PutWord(lp, LOWORD(dw));
  PutWord(lp + 2, HIWORD(dw));
}
