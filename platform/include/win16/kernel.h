// KERNEL: memory, files, private profiles and module resources.
#pragma once

#include "win16/types.h"

// Global memory
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// The result is a 16-bit handle even for GMEM_FIXED, so the address must come from GlobalLock.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// Size precedes flags, the reverse of GlobalAlloc; swapped arguments still compile.
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
DWORD GlobalSize(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);
void hmemcpy(void* destination, const void* source, LONG bytes);

// Local memory. The blocks are fixed; LocalLock gives their address.
constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

// The 16-bit count limits a request to 65535 bytes.
HLOCAL LocalAlloc(UINT flags, UINT bytes);
void* LocalLock(HLOCAL block);
BOOL LocalUnlock(HLOCAL block);
HLOCAL LocalFree(HLOCAL block);

// Files
constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_CREATE = 0x1000;
constexpr UINT OF_EXIST = 0x4000;
constexpr INT OFS_MAXPATHNAME = 128;

struct OFSTRUCT {
  BYTE cBytes;
  BYTE fFixedDisk;
  UINT nErrCode;
  BYTE reserved[4];
  CHAR szPathName[OFS_MAXPATHNAME];
};

HFILE OpenFile(LPCSTR fileName, OFSTRUCT* info, UINT style);
// Failure comes back as 0xFFFF. Being unsigned, it never equals HFILE_ERROR directly, so cast to
// HFILE before comparing.
UINT _lread(HFILE file, void* buffer, UINT bytes);
// The 32-bit count allows transfers beyond 64K in one call.
LONG _hread(HFILE file, void* buffer, LONG bytes);
UINT _lwrite(HFILE file, const void* buffer, UINT bytes);
LONG _hwrite(HFILE file, const void* buffer, LONG bytes);
LONG _llseek(HFILE file, LONG offset, INT origin);
HFILE _lclose(HFILE file);

// Debugging: the text goes to the run's trace ("debug").
void OutputDebugString(LPCSTR text);

// Private profile files
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// A null key asks for all key names of the section, each zero-terminated, with an extra zero at
// the end.
INT GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, INT bufferSize,
                            LPCSTR fileName);
// A null value deletes the key, and a null key the whole section.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
UINT GetWindowsDirectory(LPSTR buffer, UINT bufferSize);

// Resources
inline LPCSTR const RT_ICON = MAKEINTRESOURCE(3);
inline LPCSTR const RT_DIALOG = MAKEINTRESOURCE(5);
// Strings are stored in blocks of 16: string 35 is entry 3 of block 35 / 16 + 1 = 3.
inline LPCSTR const RT_STRING = MAKEINTRESOURCE(6);
inline LPCSTR const RT_GROUP_ICON = MAKEINTRESOURCE(14);

// Resources go in order: find, load, lock for the address, then free.
HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
void* LockResource(HGLOBAL resource);
BOOL FreeResource(HGLOBAL resource);
DWORD SizeofResource(HINSTANCE instance, HRSRC resource);
