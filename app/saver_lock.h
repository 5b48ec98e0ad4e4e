// One saver at a time for each user: the saver that runs holds an exclusive lock on a file
// of the user's, which the kernel lets go of when the process ends, however it ends.
#pragma once

#include <filesystem>
#include <string>

namespace app {

// Where the lock lies: in $XDG_RUNTIME_DIR, or in the Windows directory (made if missing)
// when that is not set.
std::filesystem::path SaverLockFile();

class SaverLock {
 public:
  enum class State {
    held,        // this process runs the user's saver
    taken,       // another process does
    unavailable  // the file could not be opened: nothing can tell (see error())
  };

  // Tries once, without waiting; creates the file when missing.
  explicit SaverLock(const std::filesystem::path& file);
  ~SaverLock();
  SaverLock(const SaverLock&) = delete;
  SaverLock& operator=(const SaverLock&) = delete;

  State state() const { return state_; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  State state_ = State::unavailable;
  std::string error_;
};

}  // namespace app
