// Basic types of the Win16 programming interface, at their 16-bit widths.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint16_t;  // a Win16 "unsigned int" is 16 bits wide
using INT = int16_t;    // a Win16 "int" is 16 bits wide
using BOOL = int16_t;
using LONG = int32_t;
using CHAR = char;

using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using LPWORD = WORD*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;

// Every handle is a 16-bit index into one of the platform's tables; 0 means none.
using HANDLE = uint16_t;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using HINSTANCE = HANDLE;
using HMODULE = HANDLE;
using HRSRC = HANDLE;
using HWND = HANDLE;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HBITMAP = HANDLE;
using HBRUSH = HANDLE;
using HPEN = HANDLE;
using HPALETTE = HANDLE;
using HFONT = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;
using HMENU = HANDLE;
using HTASK = HANDLE;
using HFILE = int16_t;  // file handles are signed: -1 reports an error

constexpr HFILE HFILE_ERROR = -1;
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

using WPARAM = uint16_t;
// Wide enough for a far pointer, which on this platform is a machine pointer; the 32-bit
// values of Win16 (MAKELONG and the like) keep their meaning.
using LPARAM = intptr_t;
using LRESULT = int32_t;

constexpr WORD LOWORD(DWORD value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(DWORD value) { return static_cast<WORD>(value >> 16); }
constexpr BYTE LOBYTE(WORD value) { return static_cast<BYTE>(value & 0xFF); }
constexpr BYTE HIBYTE(WORD value) { return static_cast<BYTE>(value >> 8); }
constexpr DWORD MAKELONG(WORD low, WORD high) { return static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16); }

// Resource names are either strings or 16-bit numbers carried in the pointer.
inline LPCSTR MAKEINTRESOURCE(WORD id) { return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id)); }
inline bool IS_INTRESOURCE(LPCSTR name) { return reinterpret_cast<uintptr_t>(name) <= 0xFFFF; }
