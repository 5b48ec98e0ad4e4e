// The scramble that turns a typed password into the form stored under "ScreenSaver" /
// "Password" of control.ini. It changes characters in place, never their number, and every
// change gives a character of the accepted set below, so that the stored form holds no
// blank, no control character and none of "=", "[" and "]".
#pragma once

#include "win16/windows.h"

// The neighbour of the first position of each pass. Every stored password depends on this
// byte: a value written with one constant is matched only by code that uses the same, so
// it must never change.
constexpr BYTE PW_CHAIN_START = 'f';

// A byte that a twiddle step may give.
BOOL IsAcceptedPWChar(BYTE ch);

// ch XOR the low 8 bits of n, taken when the result is accepted: TRUE then, FALSE when
// ch is left as it was.
BOOL TwiddleBits(char* pch, WORD n);

// A forward pass and, for two characters or more, a backward pass of twiddle steps.
void Encrypt(LPSTR lpsz);

// The stored form of a typed password: upper-cased in the ANSI code page, then encrypted.
void ConvertString(char* psz);
