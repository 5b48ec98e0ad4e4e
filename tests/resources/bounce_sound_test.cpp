/*
 * Checks the sound resource "Sound" byte by byte, first as a RIFF container and then as something
 * to hear. The fixture finds, loads and locks the resource before each test and frees it
 * afterwards. Both tests pass the bytes behind the twelve-byte RIFF header to Chunks, which cuts
 * them into pieces that still point into the locked memory, so those pieces must not outlive the
 * fixture's lock.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/scrnsave.h"
#include "tests/support/test_environment.h"

namespace {

struct Chunk {
  // Four characters, padding blanks included, as in "fmt ".
  std::string id;
  const BYTE* data;
  DWORD size;
};

// Puts the lowest byte first: 7A 25 00 00 gives 0x257A, which is 9594. The top byte is widened
// before its shift because a set high bit would not fit a signed int.
DWORD Dword(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (DWORD{p[3]} << 24); }
WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

// The chunks of a RIFF body, each padded to an even length; fails the test on a chunk that
// runs past the end.
std::vector<Chunk> Chunks(const BYTE* data, DWORD size) {
  std::vector<Chunk> chunks;
  DWORD at = 0;
  while (at + 8 <= size) {
    const DWORD length = Dword(data + at + 4);
    EXPECT_LE(at + 8 + length, size) << "chunk " << chunks.size() << " runs past its container";
    chunks.push_back({std::string(reinterpret_cast<const char*>(data + at), 4), data + at + 8, length});
    // The stored length leaves out the pad byte, so a chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + length + (length % 2);
  }
  EXPECT_EQ(at, size) << "bytes left over behind the last chunk";
  return chunks;
}

class BounceSoundTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // Resource names match without regard to case: the saver asks for "Sound".
    const HRSRC hResInfo = FindResource(hMainInstance, "Sound", "wave");
    ASSERT_NE(hResInfo, 0);
    size_ = SizeofResource(hMainInstance, hResInfo);
    hres_ = LoadResource(hMainInstance, hResInfo);
    wave_ = static_cast<const BYTE*>(LockResource(hres_));
    ASSERT_NE(wave_, nullptr);
  }
  void TearDown() override {
    FreeResource(hres_);
    PlatformTest::TearDown();
  }

  HGLOBAL hres_ = 0;
  const BYTE* wave_ = nullptr;
  DWORD size_ = 0;
};

TEST_F(BounceSoundTest, IsARiffWaveImageWithTheChunksInOrder) {
  ASSERT_GE(size_, 12u);
  EXPECT_EQ(std::memcmp(wave_, "RIFF", 4), 0);
  // The RIFF length does not count the tag and the length field themselves, hence the 8 less.
  EXPECT_EQ(Dword(wave_ + 4), size_ - 8);
  EXPECT_EQ(std::memcmp(wave_ + 8, "WAVE", 4), 0);

  const std::vector<Chunk> chunks = Chunks(wave_ + 12, size_ - 12);
  std::vector<std::string> ids;
  for (const Chunk& chunk : chunks) ids.push_back(chunk.id);
  ASSERT_EQ(ids, (std::vector<std::string>{"fmt ", "data", "DISP", "DISP", "LIST"}));

  const Chunk& fmt = chunks[0];
  ASSERT_EQ(fmt.size, 16u);
  EXPECT_EQ(Word(fmt.data + 0), 1) << "PCM";
  EXPECT_EQ(Word(fmt.data + 2), 1) << "channels";
  EXPECT_EQ(Dword(fmt.data + 4), 22050u) << "samples a second";
  EXPECT_EQ(Dword(fmt.data + 8), 22050u) << "bytes a second";
  EXPECT_EQ(Word(fmt.data + 12), 1) << "block alignment";
  EXPECT_EQ(Word(fmt.data + 14), 8) << "bits per sample";

  EXPECT_EQ(chunks[1].size, 9594u);

  for (const Chunk& disp : {chunks[2], chunks[3]}) {
    ASSERT_GT(disp.size, 4u);
    EXPECT_EQ(disp.data[disp.size - 1], 0) << "display text ends with its zero";
  }
  EXPECT_EQ(Dword(chunks[2].data), 1u) << "CF_TEXT";

  const Chunk& list = chunks[4];
  // A LIST body opens with a four-byte type and then holds chunks of its own, so the same walk
  // runs again from offset 4.
  ASSERT_GE(list.size, 4u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.data), 4), "INFO");
  const std::vector<Chunk> info = Chunks(list.data + 4, list.size - 4);
  ASSERT_FALSE(info.empty());
  EXPECT_EQ(info[0].id, "INAM");
}

TEST_F(BounceSoundTest, IsAnAudibleSoundThatStartsAndEndsInSilence) {
  const std::vector<Chunk> chunks = Chunks(wave_ + 12, size_ - 12);
  ASSERT_GE(chunks.size(), 2u);
  const BYTE* samples = chunks[1].data;
  const DWORD count = chunks[1].size;
  int loudest = 0;
  // Samples of 8 bits are unsigned with silence at 128, so the distance from 128 is the loudness,
  // and more than 64 is over half of the full swing.
  for (DWORD i = 0; i < count; ++i) loudest = std::max(loudest, std::abs(samples[i] - 128));
  EXPECT_GT(loudest, 64);
  EXPECT_LE(std::abs(samples[0] - 128), 2);
  EXPECT_LE(std::abs(samples[count - 1] - 128), 2);
}

}  // namespace
