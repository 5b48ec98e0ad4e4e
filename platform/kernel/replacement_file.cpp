#include "platform/replacement_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <utility>

#include "kernel/pending_temporaries.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kMostSymlinks = 40;
constexpr int kMostNameTries = 100;
constexpr mode_t kNewFileMode = 0666;  // less the umask, as any new file

// Makes the rename itself durable, which syncing the file alone does not. Errors are ignored, as
// the new file is already in place by then.
void SyncDirectory(const fs::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// ".NAME.XXXXXX" beside the target: hidden, and named after what it will become.
fs::path TemporaryName(const fs::path& target, std::mt19937& random) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string suffix(6, ' ');
  for (char& c : suffix) c = kLetters[random() % (sizeof(kLetters) - 1)];
  return target.parent_path() / ("." + target.filename().string() + "." + suffix);
}

// Only root may give a file away; anyone else's file is their own already.
void GiveTo(int fd, const struct stat& owner) {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return;
  // A writer that may not give it away keeps the file as its own: nothing to do then.
  if (made.st_uid != owner.st_uid || made.st_gid != owner.st_gid) {
    if (::fchown(fd, owner.st_uid, owner.st_gid) != 0) return;
  }
}

// A new file's owner is the writer, its group the writer's or, in a set-group-ID folder,
// the folder's.
bool BornWithOwnerOf(const fs::path& target, const struct stat& owner) {
  struct stat folder {};
  if (::stat(target.parent_path().c_str(), &folder) != 0) return false;
  const gid_t group = (folder.st_mode & S_ISGID) ? folder.st_gid : ::getegid();
  return owner.st_uid == ::geteuid() && owner.st_gid == group;
}

bool HasMode(int fd, mode_t mode) {
  struct stat made {};
  return ::fstat(fd, &made) == 0 && (made.st_mode & 07777) == mode;
}

}  // namespace

// A path that does not exist is a valid answer, so a dangling link yields the name its target
// would have. A relative target counts from the link's own directory: /a/link pointing to ../b
// becomes /a/../b.
std::optional<fs::path> FollowSymlinks(fs::path path) {
  for (int hop = 0; hop < kMostSymlinks; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT ? std::optional(path) : std::nullopt;
    if (!S_ISLNK(status.st_mode)) return path;
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return std::nullopt;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  errno = ELOOP;
  return std::nullopt;
}

std::optional<ReplacementFile> ReplacementFile::Create(const fs::path& target, std::optional<mode_t> mode,
                                                       const struct stat* owner) {
  std::random_device seed;
  std::mt19937 random(seed());
  const fs::path absolute = target.has_parent_path() ? target : fs::path(".") / target;
  // The file is born with its final mode (the umask may narrow a new file's), so nobody opens
  // it on the way who could not open the finished one: an open descriptor outlives a later
  // chmod. Where it still has to go to its owner, it is the writer's alone until then.
  const bool born_owned = owner == nullptr || BornWithOwnerOf(absolute, *owner);
  const mode_t final_mode = mode.value_or(kNewFileMode);
  const mode_t birth_mode = born_owned ? final_mode : final_mode & 0700;
  for (int attempt = 0; attempt < kMostNameTries; ++attempt) {
    fs::path temporary = TemporaryName(absolute, random);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, birth_mode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return std::nullopt;
    if (owner != nullptr) GiveTo(fd, *owner);
    // What the umask or the wait for the owner narrowed is widened to the final mode.
    if (mode && !HasMode(fd, *mode) && ::fchmod(fd, *mode) != 0) {
      const int error = errno;
      ::close(fd);
      ::unlink(temporary.c_str());
      errno = error;
      return std::nullopt;
    }
    return ReplacementFile(absolute, std::move(temporary), fd);
  }
  errno = EEXIST;
  return std::nullopt;
}

ReplacementFile::ReplacementFile(fs::path target, fs::path temporary, int fd)
    : target_(std::move(target)),
      temporary_(std::move(temporary)),
      fd_(fd),
      pending_slot_(pending_temporaries::Remember(temporary_.c_str())) {}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept { take_from(other); }

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
  if (this == &other) return *this;
  abandon();
  take_from(other);
  return *this;
}

void ReplacementFile::take_from(ReplacementFile& other) {
  target_ = std::move(other.target_);
  temporary_ = std::move(other.temporary_);
  fd_ = std::exchange(other.fd_, -1);
  pending_slot_ = std::exchange(other.pending_slot_, -1);
  other.temporary_.clear();
}

ReplacementFile::~ReplacementFile() { abandon(); }

void ReplacementFile::abandon() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  pending_temporaries::Forget(std::exchange(pending_slot_, -1));  // after the unlink: never left behind
  fd_ = -1;
  temporary_.clear();
}

int ReplacementFile::commit() {
  int error = ::fsync(fd_) == 0 ? 0 : errno;
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (error == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
  if (error != 0) return error;  // the destructor removes the temporary file
  pending_temporaries::Forget(std::exchange(pending_slot_, -1));
  temporary_.clear();
  SyncDirectory(target_.parent_path());
  return 0;
}

}  // namespace platform
