// A short falling "boing": a sine whose pitch glides down from 420 Hz to about 90 Hz while
// it fades out. The samples are computed once, the same on every start.
#include "resources/bounce_sound.h"

#include <cmath>
#include <cstring>

#include "resources/resource_bytes.h"

namespace {

constexpr DWORD CF_TEXT_FORMAT = 1;
constexpr DWORD CF_OEMTEXT_FORMAT = 7;
constexpr char szDisplayName[] = "Quarle bounce";
constexpr char szInfoName[] = "Bounce";
constexpr char szInfoSoftware[] = "Quarle";

BYTE WaveImage[12 + 24 + 8 + BOUNCE_DATA_BYTES + 512];
DWORD dwWaveSize;

// Starts a chunk at the end of the image; returns where its size goes.
DWORD BeginChunk(const char* szId) {
  std::memcpy(WaveImage + dwWaveSize, szId, 4);
  dwWaveSize += 8;
  return dwWaveSize - 4;
}

void Append(LPCVOID lpData, DWORD dwSize) {
  std::memcpy(WaveImage + dwWaveSize, lpData, dwSize);
  dwWaveSize += dwSize;
}

// Writes the chunk's size and pads it to an even length, as RIFF asks.
void EndChunk(DWORD dwSizeAt) {
  PutDword(WaveImage + dwSizeAt, dwWaveSize - dwSizeAt - 4);
  if (dwWaveSize % 2) WaveImage[dwWaveSize++] = 0;
}

void AppendFormatChunk() {
  BYTE fmt[16];
  PutWord(fmt + 0, 1);  // PCM
  PutWord(fmt + 2, 1);  // mono
  PutDword(fmt + 4, BOUNCE_SAMPLE_RATE);
  PutDword(fmt + 8, BOUNCE_SAMPLE_RATE);  // bytes a second
  PutWord(fmt + 12, 1);                   // block alignment
  PutWord(fmt + 14, 8);                   // bits per sample
  const DWORD dwAt = BeginChunk("fmt ");
  Append(fmt, sizeof(fmt));
  EndChunk(dwAt);
}

void AppendSamples() {
  constexpr double PI = 3.14159265358979323846;
  constexpr DWORD ATTACK = 44;    // 2 ms
  constexpr DWORD RELEASE = 441;  // the last 20 ms fade to silence
  double dPhase = 0.0;
  for (DWORD i = 0; i < BOUNCE_DATA_BYTES; ++i) {
    const double t = static_cast<double>(i) / BOUNCE_SAMPLE_RATE;
    const double dFrequency = 90.0 + 330.0 * std::exp(-9.0 * t);
    dPhase += 2.0 * PI * dFrequency / BOUNCE_SAMPLE_RATE;
    double dLevel = std::exp(-6.0 * t);
    if (i < ATTACK) dLevel *= static_cast<double>(i) / ATTACK;
    if (i + RELEASE > BOUNCE_DATA_BYTES) dLevel *= static_cast<double>(BOUNCE_DATA_BYTES - i) / RELEASE;
    const long lSample = 128 + std::lround(110.0 * dLevel * std::sin(dPhase));
    WaveImage[dwWaveSize++] = static_cast<BYTE>(lSample < 1 ? 1 : lSample > 255 ? 255 : lSample);
  }
}

void AppendDisplayChunk(DWORD dwFormat, const char* szText, DWORD cbText) {
  BYTE type[4];
  PutDword(type, dwFormat);
  const DWORD dwAt = BeginChunk("DISP");
  Append(type, sizeof(type));
  Append(szText, cbText);
  EndChunk(dwAt);
}

void AppendInfoList() {
  const DWORD dwListAt = BeginChunk("LIST");
  Append("INFO", 4);
  DWORD dwAt = BeginChunk("INAM");
  Append(szInfoName, sizeof(szInfoName));
  EndChunk(dwAt);
  dwAt = BeginChunk("ISFT");
  Append(szInfoSoftware, sizeof(szInfoSoftware));
  EndChunk(dwAt);
  EndChunk(dwListAt);
}

void BuildWaveImage() {
  Append("RIFF", 4);
  dwWaveSize += 4;  // the size, written at the end
  Append("WAVE", 4);
  AppendFormatChunk();
  const DWORD dwDataAt = BeginChunk("data");
  AppendSamples();
  EndChunk(dwDataAt);
  AppendDisplayChunk(CF_TEXT_FORMAT, szDisplayName, sizeof(szDisplayName));
  AppendDisplayChunk(CF_OEMTEXT_FORMAT, szDisplayName, sizeof(szDisplayName));
  AppendInfoList();
  PutDword(WaveImage + 4, dwWaveSize - 8);
}

}  // namespace

LPCVOID GetBounceSoundResource(LPDWORD lpdwSize) {
  if (dwWaveSize == 0) BuildWaveImage();
  *lpdwSize = dwWaveSize;
  return WaveImage;
}
