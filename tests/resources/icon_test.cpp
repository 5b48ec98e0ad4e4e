/*
 * Follows icon group 100 from its directory to the picture it names and checks that both agree on
 * size and format. The group's single entry supplies the resource id and byte count of the image,
 * so the directory has to be read first. LockedResource serves both steps, and the test frees the
 * two handles at the end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "shell/scrnsave.h"
#include "tests/support/test_environment.h"

namespace {

using IconResourceTest = testing_support::PlatformTest;

// Returns null for a missing resource and then leaves size and handle as they were. Otherwise the
// caller owns the handle and has to free it once done with the bytes.
const BYTE* LockedResource(LPCSTR name, LPCSTR type, DWORD* size, HGLOBAL* handle) {
  const HRSRC hResInfo = FindResource(hMainInstance, name, type);
  if (hResInfo == 0) return nullptr;
  *size = SizeofResource(hMainInstance, hResInfo);
  *handle = LoadResource(hMainInstance, hResInfo);
  return static_cast<const BYTE*>(LockResource(*handle));
}

WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

TEST_F(IconResourceTest, GroupHundredHoldsOne32By32ImageOf16Colours) {
  DWORD group_size = 0;
  HGLOBAL hGroup = 0;
  const BYTE* group = LockedResource(MAKEINTRESOURCE(100), RT_GROUP_ICON, &group_size, &hGroup);
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group_size, 6u + 14u);
  EXPECT_EQ(Word(group + 2), 1) << "an icon";
  EXPECT_EQ(Word(group + 4), 1) << "one image";
  const BYTE* entry = group + 6;
  EXPECT_EQ(entry[0], 32);
  EXPECT_EQ(entry[1], 32);
  EXPECT_EQ(entry[2], 16);
  EXPECT_EQ(Word(entry + 4), 1);
  EXPECT_EQ(Word(entry + 6), 4);
  DWORD bytes_in_res = 0;
  std::memcpy(&bytes_in_res, entry + 8, 4);

  DWORD image_size = 0;
  HGLOBAL hImage = 0;
  const BYTE* image = LockedResource(MAKEINTRESOURCE(Word(entry + 12)), RT_ICON, &image_size, &hImage);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image_size, bytes_in_res);
  BITMAPINFOHEADER bi;
  ASSERT_GE(image_size, sizeof(bi));
  std::memcpy(&bi, image, sizeof(bi));
  EXPECT_EQ(bi.biSize, 40u);
  EXPECT_EQ(bi.biWidth, 32);
  // The height counts the colour rows and the mask rows together, 32 + 32.
  EXPECT_EQ(bi.biHeight, 64) << "colour bits and mask";
  EXPECT_EQ(bi.biPlanes, 1);
  EXPECT_EQ(bi.biBitCount, 4);
  EXPECT_EQ(bi.biCompression, 0u);
  // Header, palette of 16 four-byte colours, 32 rows of 16 bytes at 4 bits a pixel, and 32 mask
  // rows of 4 bytes: 40 + 64 + 512 + 128 = 744.
  EXPECT_EQ(image_size, 40u + 16 * 4 + 32 * 16 + 32 * 4);

  // Not a blank picture: some pixels are opaque and some are see-through.
  const BYTE* mask = image + 40 + 64 + 512;
  int opaque = 0;
  // A set mask bit lets the background through, so the clear bits are the opaque pixels: a mask
  // byte 0xF0 adds 8 - 4 = 4.
  for (int i = 0; i < 128; ++i) opaque += 8 - __builtin_popcount(mask[i]);
  EXPECT_GT(opaque, 100);
  EXPECT_LT(opaque, 32 * 32 - 100);

  FreeResource(hImage);
  FreeResource(hGroup);
}

}  // namespace
