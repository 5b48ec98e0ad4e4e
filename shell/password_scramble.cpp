#include "shell/password_scramble.h"

namespace {

// Each position is twiddled with the length, then either with the chain start (the
// pass's first position) or with its own index and its neighbour's new value.
void TwiddlePosition(LPSTR lpsz, INT nLength, INT i, INT nNeighbour, BOOL bFirst) {
  char c = lpsz[i];
  TwiddleBits(&c, static_cast<WORD>(nLength));
  if (bFirst) {
    TwiddleBits(&c, PW_CHAIN_START);
  } else {
    TwiddleBits(&c, static_cast<WORD>(i));
    TwiddleBits(&c, static_cast<BYTE>(lpsz[nNeighbour]));
  }
  lpsz[i] = c;
}

}  // namespace

BOOL IsAcceptedPWChar(BYTE ch) {
  if (ch <= 0x20) return FALSE;
  if (ch <= 0x7E) return (ch != '=' && ch != '[' && ch != ']') ? TRUE : FALSE;
  if (ch == 0x91 || ch == 0x92) return TRUE;
  return ch >= 0xA0 ? TRUE : FALSE;
}

BOOL TwiddleBits(char* pch, WORD n) {
  const auto t = static_cast<BYTE>(static_cast<BYTE>(*pch) ^ (n & 0xFF));
  if (!IsAcceptedPWChar(t)) {
    return FALSE;
  }
  *pch = static_cast<char>(t);
  return TRUE;
}

void Encrypt(LPSTR lpsz) {
  const INT nLength = lstrlen(lpsz);
  if (nLength == 0) {
    return;
  }
  for (INT i = 0; i < nLength; ++i) {
    TwiddlePosition(lpsz, nLength, i, static_cast<INT>(i - 1), i == 0);
  }
  if (nLength < 2) {
    return;
  }
  for (INT i = static_cast<INT>(nLength - 1); i >= 0; --i) {
    TwiddlePosition(lpsz, nLength, i, static_cast<INT>(i + 1), i == nLength - 1);
  }
}

void ConvertString(char* psz) {
  AnsiUpper(psz);
  Encrypt(psz);
}
