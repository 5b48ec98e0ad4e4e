// MMSYSTEM: the sound call the saver makes.
#pragma once

#include "win16/types.h"

constexpr UINT SND_SYNC = 0x0000;
constexpr UINT SND_ASYNC = 0x0001;
constexpr UINT SND_NODEFAULT = 0x0002;
constexpr UINT SND_MEMORY = 0x0004;
constexpr UINT SND_LOOP = 0x0008;
constexpr UINT SND_NOSTOP = 0x0010;

// With SND_MEMORY, `sound` points at a RIFF WAVE image in memory; NULL stops the sound.
BOOL sndPlaySound(LPCSTR sound, UINT flags);
