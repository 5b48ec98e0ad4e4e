// One saver a user: the lock that the running saver holds.
#include "app/saver_lock.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/windows_directory.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/test_environment.h"

namespace app {
namespace {

using State = SaverLock::State;

using testing_support::ScopedVariable;

using SaverLockTest = testing_support::PlatformTest;

// The lock belongs to an open file, not to a process, so two SaverLock objects in one test compete
// as two running savers would.
TEST_F(SaverLockTest, OneHolderAtATimeAndTheNextOnceItLetsGo) {
  const auto file = scratch() / "quarle-saver.lock";
  // Held by pointer so that the test can let the lock go at a chosen point, with reset() below,
  // and not only at the end of the scope.
  auto first = std::make_unique<SaverLock>(file);
  EXPECT_EQ(first->state(), State::held);
  {
    const SaverLock second(file);  // another open file: as another process would see it
    EXPECT_EQ(second.state(), State::taken);
  }
  // `second` is gone by now, and its end must not have released what `first` holds.
  EXPECT_EQ(SaverLock(file).state(), State::taken) << "a copy that did not get it gives nothing back";
  first.reset();
  EXPECT_EQ(SaverLock(file).state(), State::held);
}

TEST_F(SaverLockTest, AFileThatCannotBeOpenedTellsWhy) {
  const auto not_a_directory = write_file("plain", "x");
  // One path goes through a plain file as if it were a directory, the other through a directory
  // that does not exist.
  const std::filesystem::path cases[] = {not_a_directory / "quarle-saver.lock", scratch() / "missing" / "lock"};
  for (const auto& file : cases) {
    const SaverLock lock(file);
    EXPECT_EQ(lock.state(), State::unavailable) << file;
    EXPECT_FALSE(lock.error().empty()) << file;
  }
  // The link's target does not exist, so opening through the link with creation would make
  // `elsewhere`; the last check shows that this did not happen.
  std::filesystem::create_symlink(scratch() / "elsewhere", scratch() / "link");
  EXPECT_EQ(SaverLock(scratch() / "link").state(), State::unavailable) << "a symbolic link is not followed";
  EXPECT_FALSE(std::filesystem::exists(scratch() / "elsewhere"));
}

TEST_F(SaverLockTest, TheFileLiesInTheRuntimeDirectoryElseInTheWindowsDirectory) {
  const auto windows = scratch() / "new-windows";
  platform::SetWindowsDirectory(windows);
  const struct {
    std::optional<std::string> runtime;
    std::filesystem::path expected;
  } cases[] = {
      {"/run/user/1000", "/run/user/1000/quarle-saver.lock"},
      {"", windows / "quarle-saver.lock"},
      {std::nullopt, windows / "quarle-saver.lock"},
  };
  // An empty value must give the same file as an absent one, so it is not taken for a directory.
  for (const auto& c : cases) {
    const ScopedVariable runtime("XDG_RUNTIME_DIR", c.runtime);
    EXPECT_EQ(SaverLockFile(), c.expected);
  }
  EXPECT_TRUE(std::filesystem::is_directory(windows)) << "a Windows directory not there yet is made";
}

}  // namespace
}  // namespace app
