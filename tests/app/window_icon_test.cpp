/*
 * Checks that the icon in the module's resources is turned into pixels with transparency, that its
 * resources are unlocked and freed afterwards, and that a wrong id or module gives an empty
 * result.
 */
#include "app/window_icon.h"

#include <gtest/gtest.h>

#include "platform/memory_diagnostics.h"
#include "platform/module_image.h"
#include "resources/icon.h"
#include "shell/scrnsave.h"
#include "tests/support/test_environment.h"

namespace app {
namespace {

using WindowIconTest = testing_support::PlatformTest;

TEST_F(WindowIconTest, TheModuleIconBecomesABallOnASeeThroughGround) {
  const auto icon = LoadIconPixels(hMainInstance, IDI_QUARLE);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
  ASSERT_EQ(icon->argb.size(), 32u * 32u);
  EXPECT_EQ(icon->argb[0], 0u) << "the top left corner is see-through";
  // The pixels lie row by row from the top left, so 10 * 32 + 24 is column 24 of row 10.
  EXPECT_EQ(icon->argb[10 * 32 + 24], 0xFFFF0000u) << "the ball is red";
  EXPECT_EQ(icon->argb[8 * 32 + 21], 0xFFFFFFFFu) << "with a highlight";
  EXPECT_EQ(platform::LoadedResourceCount(), 0u) << "the resources are freed again";
}

TEST_F(WindowIconTest, AResourceLoadedElsewhereTooIsLeftUnlocked) {
  const HGLOBAL group =
      LoadResource(hMainInstance, FindResource(hMainInstance, MAKEINTRESOURCE(IDI_QUARLE), RT_GROUP_ICON));
  ASSERT_NE(group, 0);
  ASSERT_TRUE(LoadIconPixels(hMainInstance, IDI_QUARLE));
  // The test's own load keeps the block in being, so its count can still be read; 0 means that the
  // locks taken during the call were undone.
  EXPECT_EQ(platform::GlobalLockCount(group), 0);
  FreeResource(group);
}

TEST_F(WindowIconTest, AMissingIconGivesNothing) {
  EXPECT_FALSE(LoadIconPixels(hMainInstance, 101));
  EXPECT_FALSE(LoadIconPixels(0, IDI_QUARLE));
}

}  // namespace
}  // namespace app
