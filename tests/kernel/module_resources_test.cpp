/*
 * Checks how strings and binary resources are reached through a module instance. Strings come from
 * the main program's own table, while the binary cases load a small module defined here. A
 * resource goes from FindResource to LoadResource to LockResource, and the loaded copy is a global
 * memory block, so the lock counts and extents of the global heap apply to it until FreeResource.
 */
#include <cstring>

#include "platform/memory_diagnostics.h"
#include "platform/module_image.h"
#include "shell/scrnsave.h"
#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace {

using ModuleResourcesTest = testing_support::PlatformTest;

TEST_F(ModuleResourcesTest, LoadStringCutsTheTextToTheBufferWithItsZero) {
  char buffer[8];
  // The size counts the ending zero but the result does not: 8 bytes hold 7 characters, and the
  // full text of 18 needs 19.
  EXPECT_EQ(LoadString(hMainInstance, 1007, buffer, sizeof(buffer)), 7);
  EXPECT_STREQ(buffer, "ScreenS");
  char whole[40];
  EXPECT_EQ(LoadString(hMainInstance, 1007, whole, sizeof(whole)), 18);
  EXPECT_STREQ(whole, "ScreenSaver.Quarle");
}

TEST_F(ModuleResourcesTest, AMissingStringLeavesTheBufferAsItWas) {
  char buffer[8] = "keep";
  EXPECT_EQ(LoadString(hMainInstance, 1008, buffer, sizeof(buffer)), 0);
  EXPECT_STREQ(buffer, "keep");
  EXPECT_EQ(LoadString(0, 1007, buffer, sizeof(buffer)), 0);
  EXPECT_STREQ(buffer, "keep");
}

TEST_F(ModuleResourcesTest, TheStringTableHoldsItsTextsInWindows1252) {
  char buffer[255];
  LoadString(hMainInstance, 1005, buffer, sizeof(buffer));
  EXPECT_STREQ(buffer, "Kennwort\xE4nderung");
  LoadString(hMainInstance, 1004, buffer, sizeof(buffer));
  EXPECT_STREQ(buffer,
               "Die Eintr\xE4ge f\xFCr Neues Kennwort und Kennwort neu eingeben stimmen nicht \xFC"
               "berein.\n\nVersuchen Sie es erneut.");
  LoadString(hMainInstance, 1006, buffer, sizeof(buffer));
  // The literals break after \xDC and \xFC where a "b" or "f" follows, since these letters are hex
  // digits and would be read as part of the escape.
  EXPECT_STREQ(buffer,
               "Der Eintrag f\xFCr Ihr altes Kennwort ist ung\xFCltig.\n\n\xDC"
               "berpr\xFC"
               "fen Sie Ihr Kennwort und Versuchen Sie es erneut.");
}

const char kSoundBytes[] = "RIFF";
// An entry gives type, name, data and size, whereas FindResource takes the name before the type.
// The sizes are given by hand: 4 leaves out the zero that ends kSoundBytes, and the icon covers
// just the first 2 of the same bytes.
const platform::ResourceEntry kResources[] = {
    {"WAVE", "SOUND", kSoundBytes, 4},
    {RT_ICON, MAKEINTRESOURCE(100), kSoundBytes, 2},
};
const platform::ModuleImage kModule{"TEST", "test module", kResources, {}, {}, 0, 0};

TEST_F(ModuleResourcesTest, ResourcesAreFoundByNameWithoutRegardToCaseOrByNumber) {
  const HINSTANCE instance = platform::LoadModuleImage(kModule);
  EXPECT_EQ(platform::LoadModuleImage(kModule), instance) << "one instance per module";
  const HRSRC sound = FindResource(instance, "sound", "wave");
  ASSERT_NE(sound, 0);
  EXPECT_EQ(FindResource(instance, "SOUND", "WAVE"), sound);
  EXPECT_EQ(SizeofResource(instance, sound), 4u);
  EXPECT_NE(FindResource(instance, MAKEINTRESOURCE(100), RT_ICON), 0);
  // "#100" is the text form of the number 100, so it must find the entry that was declared with
  // MAKEINTRESOURCE(100).
  EXPECT_NE(FindResource(instance, "#100", RT_ICON), 0);
  EXPECT_EQ(FindResource(instance, "NOISE", "WAVE"), 0);
  // Name and type have to match in the same entry: SOUND exists, but as a WAVE and not as an icon.
  EXPECT_EQ(FindResource(instance, "SOUND", RT_ICON), 0);
}

TEST_F(ModuleResourcesTest, LoadedResourcesLockToTheirDataUntilFreed) {
  const HINSTANCE instance = platform::LoadModuleImage(kModule);
  const std::size_t loaded_before = platform::LoadedResourceCount();
  const HGLOBAL sound = LoadResource(instance, FindResource(instance, "SOUND", "WAVE"));
  ASSERT_NE(sound, 0);
  EXPECT_EQ(std::memcmp(LockResource(sound), "RIFF", 4), 0);
  EXPECT_EQ(platform::LoadedResourceCount(), loaded_before + 1);
  // FALSE means success here: FreeResource reports whether the resource is still loaded.
  EXPECT_EQ(FreeResource(sound), FALSE);
  EXPECT_EQ(platform::LoadedResourceCount(), loaded_before);
  EXPECT_EQ(LockResource(sound), nullptr);
  // A failed FindResource gives 0, and LoadResource passes that on as 0, so a caller may chain the
  // two and check once at the end.
  EXPECT_EQ(LoadResource(instance, 0), 0);
}

TEST_F(ModuleResourcesTest, ALoadedResourceIsAGlobalBlockOfItsOwn) {
  const HINSTANCE instance = platform::LoadModuleImage(kModule);
  const HGLOBAL other = GlobalAlloc(GHND, 8);
  // Locking this block gives it a count of 1 that would visibly drop to 0 if unlocking the
  // resource hit the wrong block.
  GlobalLock(other);
  const HGLOBAL sound = LoadResource(instance, FindResource(instance, "SOUND", "WAVE"));
  ASSERT_NE(sound, other);
  const void* data = LockResource(sound);
  EXPECT_EQ(platform::GlobalLockCount(sound), 1);
  const auto extent = platform::FindGlobalBlock(data);
  ASSERT_TRUE(extent.has_value()) << "readers of the data are bounded by its block";
  EXPECT_EQ(extent->end - extent->begin, 4);
  GlobalUnlock(sound);  // the way Win16 programs unlock a resource
  EXPECT_EQ(platform::GlobalLockCount(sound), 0);
  EXPECT_EQ(platform::GlobalLockCount(other), 1) << "no other block is touched";
  FreeResource(sound);
  GlobalUnlock(other);
  GlobalFree(other);
}

}  // namespace
