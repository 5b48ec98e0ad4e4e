// The bounce sound: resource type "WAVE", name "SOUND", a RIFF WAVE file image (PCM, mono,
// 22050 samples a second, 8 bits) with two display chunks and an information list behind
// the samples.
#pragma once

#include "win16/windows.h"

constexpr DWORD BOUNCE_SAMPLE_RATE = 22050;
constexpr DWORD BOUNCE_DATA_BYTES = 9594;

// The resource's data, synthesised on first use; *lpdwSize receives its size.
LPCVOID GetBounceSoundResource(LPDWORD lpdwSize);
