// Profile writes that lose nothing: what cannot be read back, read or written is refused
// and the file stays as it was; concurrent writers each keep their change.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/windows_directory.h"
#include "tests/kernel/profile_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/open_mode_guard.h"
#include "tests/support/small_disk.h"

namespace {

using testing_support::ChildProcess;
using testing_support::ProfileTest;
using testing_support::ReadFileBytes;
using testing_support::RunInChild;

// Holds a comment, a foreign section and the section [s], so that a lost or reordered line shows
// in a byte comparison.
const std::string kOriginal = "; by hand\n[Desktop]\nWallpaper=(None)\n[s]\nk=1\n";

TEST_F(ProfileTest, EntriesThatCouldNotBeReadBackAreRefused) {
  // Each entry would read back as something else: "a=b" as the key a, "[x" as a section header, ";
  // comment" as a comment, and a line break would start a new line. A "]" inside a section name
  // would end its header early. The last two rows show that deletions are held to the same rule
  // for section names.
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"s", "k", "line\nbreak"}, {"s", "k", "x\r\n[Injected]\r\ny=1"},
      {"s", "k", "cr\ronly"},    {"s", "a=b", "v"},
      {"s", "[x", "v"},          {"s", "  [x]", "v"},
      {"s", "; comment", "v"},   {"s", "k\n", "v"},
      {"a]b", "k", "v"},         {"s\n[t", "k", "v"},
      {"a]b", "k", nullptr},     {"a]b", nullptr, nullptr},
  };
  write_ini(kOriginal);
  for (const auto& c : cases) {
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, "test.ini"))
        << "[" << c.section << "] " << (c.key ? c.key : "(null)") << "=" << (c.value ? c.value : "(null)");
  }
  // The file is not rewritten between cases, so this one comparison covers all of them.
  EXPECT_EQ(ReadFileBytes(ini()), kOriginal);
}

TEST_F(ProfileTest, UnusualButReadableNamesRoundTrip) {
  // The characters refused elsewhere are harmless in these places: "[" in a section name or after
  // the start of a key, ";" after the start of a key, and "=", "[" or "]" in a value. An empty key
  // is a valid key too.
  const struct {
    const char* section;
    const char* key;
    const char* value;
    const char* reads;
  } cases[] = {
      {"[nested", "k", "v", "v"},
      {"a[b", "key[1]", "]=[", "]=["},
      {"s", "  padded  ", " v ", "v"},
      {"s", "semi;colon", ";v", ";v"},
      {"s", "", "empty key", "empty key"},
      {"Gr\xF6\xDF"
       "e",
       "\xC4", "\xFC", "\xFC"},
  };
  // The first write creates the file and the later ones add to it, so each case also runs beside
  // the entries of those before it.
  for (const auto& c : cases) {
    ASSERT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, "test.ini")) << c.section << "/" << c.key;
    EXPECT_EQ(read(c.section, c.key, "missing"), c.reads) << c.section << "/" << c.key;
  }
  EXPECT_EQ(read("s", "padded"), "v") << "blanks around a key do not count";
}

// Root reads every file, so the case of a file that its writer cannot read or write is
// played by an unprivileged user.
int AsUnprivilegedUser(const std::filesystem::path& directory, const std::function<int()>& body) {
  // Without root the body runs in this process. As root, the directory first goes to the
  // unprivileged user, so that he may create and rename files in it and only the file's own
  // permissions can stop him. The identity is dropped in a child, which leaves the test itself
  // root. The codes 97 and 98 report a failed setup and differ from the 0 and 1 that the body
  // returns.
  if (::geteuid() != 0) return body();
  if (::chown(directory.c_str(), testing_support::NobodyUid(), testing_support::NobodyGid()) != 0) return 97;
  return RunInChild([&] { return testing_support::BecomeNobody() ? body() : 98; });
}

TEST_F(ProfileTest, AFileThatCannotBeReadOrMayNotBeWrittenIsLeftAlone) {
  // The last row is the subtle one: whoever owns a directory may replace any file in it, so the
  // write has to be refused because of the file's own permissions, although a rename would
  // succeed.
  const struct {
    mode_t mode;
    bool owned_by_writer;
    const char* why;
  } cases[] = {
      {0200, true, "write-only: its other sections would be lost"},
      {0444, true, "read-only"},
      {0000, true, "no access at all"},
      {0644, false, "someone else's, in the writer's directory"},
  };
  for (const auto& c : cases) {
    write_ini(kOriginal);
    // As root the file must belong to the user that the write will run as, or the owner bits of
    // the mode would not apply to him.
    if (c.owned_by_writer && ::geteuid() == 0) {
      ASSERT_EQ(::chown(ini().c_str(), testing_support::NobodyUid(), testing_support::NobodyGid()), 0);
    }
    if (!c.owned_by_writer && ::geteuid() != 0) continue;  // only root can give the file away
    if (!c.owned_by_writer) {
      ASSERT_EQ(::chown(ini().c_str(), 0, 0), 0);
    }
    ::chmod(ini().c_str(), c.mode);
    const int result = AsUnprivilegedUser(
        windows(), [] { return WritePrivateProfileString("ScreenSaver.Quarle", "Speed", "80", "test.ini") ? 1 : 0; });
    // 0 means that the write was refused. A failed setup gives another number and so fails here
    // too.
    EXPECT_EQ(result, 0) << c.why;
    ::chmod(ini().c_str(), 0644);
    // Readable again by now: the mode was put back to 0644 both for this comparison and for the
    // write_ini of the next round.
    EXPECT_EQ(ReadFileBytes(ini()), kOriginal) << c.why;
    EXPECT_EQ(ListDirectory(windows()), "test.ini") << c.why;
  }
  write_ini(kOriginal);
  ::chmod(ini().c_str(), 0444);
  // Runs in the test's own process. The permission bits do not stop root, so the refusal cannot
  // come from a failed open alone.
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "2", "test.ini")) << "read-only even to root";
  EXPECT_EQ(ReadFileBytes(ini()), kOriginal);
}

TEST_F(ProfileTest, ARootWriterKeepsTheOwnerGroupAndModeOfTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  write_ini(kOriginal);
  ASSERT_EQ(::chown(ini().c_str(), testing_support::NobodyUid(), testing_support::NobodyGid()), 0);
  ::chmod(ini().c_str(), 0640);
  // A file put in place of the old one would belong to root, its creator, so owner and group have
  // to be carried over along with the mode.
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "2", "test.ini"));
  struct stat status {};
  ASSERT_EQ(::stat(ini().c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, testing_support::NobodyUid());
  EXPECT_EQ(status.st_gid, testing_support::NobodyGid());
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(read("s", "k"), "2");
}

TEST_F(ProfileTest, AFileThatHoldsThePasswordBecomesTheOwnersAlone) {
  // The mode narrows to 0600 if the file holds the password before or after the write, whichever
  // key is written. In the last row the null key deletes the whole section, the value "secret"
  // counts for nothing, and with no password left the file keeps 0644.
  const struct {
    const char* before;
    const char* section;
    const char* key;
    mode_t after;
  } cases[] = {
      {"[s]\nk=1\n", "ScreenSaver", "Password", 0600},
      {"[screensaver]\npassword=x\n", "s", "k", 0600},  // it held one already
      {"[s]\nk=1\n", "s", "Password", 0644},            // not the shared password's section
      {"[ScreenSaver]\nPassword=x\n", "ScreenSaver", nullptr, 0644},
  };
  for (const auto& c : cases) {
    // The mode is set again in each round, since the round before may have left the file at 0600.
    write_ini(c.before);
    ::chmod(ini().c_str(), 0644);
    ASSERT_TRUE(WritePrivateProfileString(c.section, c.key, "secret", "test.ini")) << c.before;
    EXPECT_EQ(ModeOf(ini()), c.after) << c.before << " then [" << c.section << "] " << (c.key ? c.key : "(null)");
  }
}

// Another user who opens the temporary file while it is being made keeps what he opened;
// so the open call itself must ask for the final mode. In each case the write succeeds
// when only that mode may be asked for, and fails when any other one alone may.
TEST_F(ProfileTest, TheTemporaryFileIsOpenedWithTheFinalModeOfTheFile) {
  const struct {
    const char* why;
    const char* before;  // nullptr: no file yet
    mode_t mode_before;
    const char* section;
    const char* key;
    mode_t opened_with;
  } cases[] = {
      {"a password into a new file", nullptr, 0, "ScreenSaver", "Password", 0600},
      {"a password into a file that others may read", "[s]\nk=1\n", 0644, "ScreenSaver", "Password", 0600},
      {"another key of a file that holds a password", "[ScreenSaver]\nPassword=x\n", 0644, "s", "k", 0600},
      {"a setting into a file that others may read", "[s]\nk=1\n", 0644, "s", "k", 0644},
      {"a setting into a file of the owner and group", "[s]\nk=1\n", 0660, "s", "k", 0660},
  };
  for (const auto& c : cases) {
    for (const bool only_that_mode : {true, false}) {
      // Both runs of a case must start alike: the first one leaves a written file behind, possibly
      // with a narrower mode.
      std::filesystem::remove(ini());
      if (c.before != nullptr) {
        write_ini(c.before);
        ::chmod(ini().c_str(), c.mode_before);
      }
      // The exclusive or flips the read bit for others, so the other mode is wrong by one bit
      // only: 0600 becomes 0604, 0644 becomes 0640 and 0660 becomes 0664.
      const mode_t allowed = only_that_mode ? c.opened_with : c.opened_with ^ 0004;
      // The umask and the system call filter are set in a child so that they do not touch the
      // later cases or the test itself.
      const int written = RunInChild([&] {
        ::umask(022);
        if (!testing_support::AllowExclusiveCreationOnlyWithMode(allowed)) return 2;
        return WritePrivateProfileString(c.section, c.key, "secret", "test.ini") ? 1 : 0;
      });
      if (written == 2) GTEST_SKIP() << "this system lets a test install no system call filter";
      EXPECT_EQ(written, only_that_mode ? 1 : 0) << c.why << (only_that_mode ? "" : ", another mode");
      if (only_that_mode) {
        // Under the umask 022 an open with 0660 makes a file with 0640, so finding 0660 here shows
        // that the mode was set once more after the open.
        EXPECT_EQ(ModeOf(ini()), c.opened_with) << c.why << ": the umask narrows no kept mode";
      }
    }
  }
}

TEST_F(ProfileTest, WritesGoThroughSymlinksToTheirTargets) {
  const auto elsewhere = scratch() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  std::filesystem::create_directories(windows());
  std::ofstream(elsewhere / "real.ini", std::ios::binary) << kOriginal;
  // A relative target counts from the directory of the link, not from the current one, so the
  // writer has to resolve it against windows().
  std::filesystem::create_symlink("../elsewhere/real.ini", windows() / "test.ini");
  // The target does not exist yet; the write has to create it there and leave the link in place.
  std::filesystem::create_symlink(elsewhere / "later.ini", windows() / "dangling.ini");
  // A link to itself never reaches a file, so the write can only fail.
  std::filesystem::create_symlink("loop.ini", windows() / "loop.ini");

  ASSERT_TRUE(WritePrivateProfileString("s", "k", "2", "test.ini"));
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "3", "dangling.ini"));
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "4", "loop.ini"));

  // Renaming a new file onto the link itself would turn it into a regular file and leave the
  // target with its old text.
  EXPECT_TRUE(std::filesystem::is_symlink(windows() / "test.ini"));
  EXPECT_TRUE(std::filesystem::is_symlink(windows() / "dangling.ini"));
  EXPECT_EQ(ReadFileBytes(elsewhere / "real.ini"), "; by hand\n[Desktop]\nWallpaper=(None)\n[s]\nk=2\n");
  EXPECT_EQ(ReadFileBytes(elsewhere / "later.ini"), "[s]\nk=3\n");
  EXPECT_EQ(read("s", "k", "", "dangling.ini"), "3");
  EXPECT_EQ(ListDirectory(elsewhere), "later.ini real.ini") << "no lock or temporary file is left";
}

// Reads of a FIFO, a device or a directory give the defaults at once; writes are refused
// and leave the thing where it was. Each runs in a child, so that one that blocks fails
// the test instead of hanging it.
TEST_F(ProfileTest, OnlyRegularFilesAreReadOrWrittenAndNothingBlocks) {
  std::filesystem::create_directories(windows());
  // Opening a FIFO that has no partner at the other end normally waits for one, which is how a
  // careless open would hang.
  ASSERT_EQ(::mkfifo((windows() / "fifo.ini").c_str(), 0644), 0);
  std::filesystem::create_directories(windows() / "directory.ini");
  // This device never reaches an end of file, so reading it whole would not finish.
  std::filesystem::create_symlink("/dev/zero", windows() / "device.ini");
  for (const char* name : {"fifo.ini", "directory.ini", "device.ini"}) {
    const int read_status = RunInChild(
        [&] {
          char buffer[16];
          GetPrivateProfileString("s", "k", "dflt", buffer, sizeof(buffer), name);
          // Both kinds of read must give their default. Here 0 means success, while in the write
          // below it means that the write was refused.
          return std::string(buffer) == "dflt" && GetPrivateProfileInt("s", "k", 7, name) == 7 ? 0 : 1;
        },
        std::chrono::seconds(5));
    EXPECT_EQ(read_status, 0) << name;
    const int write_status =
        RunInChild([&] { return WritePrivateProfileString("s", "k", "v", name) ? 1 : 0; }, std::chrono::seconds(5));
    EXPECT_EQ(write_status, 0) << name;
  }
  struct stat status {};
  // Asked with lstat, which looks at the entry itself and does not follow a link.
  EXPECT_TRUE(::lstat((windows() / "fifo.ini").c_str(), &status) == 0 && S_ISFIFO(status.st_mode));
  EXPECT_TRUE(std::filesystem::is_directory(windows() / "directory.ini"));
  EXPECT_TRUE(std::filesystem::is_symlink(windows() / "device.ini"));
}

TEST_F(ProfileTest, ConcurrentWritersInSeveralProcessesEachKeepTheirChange) {
  constexpr int kWriters = 8;
  constexpr int kKeysEach = 8;
  write_ini(kOriginal);
  // The pipe serves as a starting gun. No byte is ever sent: a read returns 0 once the last copy
  // of the write end is closed. So each child closes its own copy first, and the parent closes its
  // copy when all the children exist.
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<ChildProcess> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      ::close(start[1]);
      char go;
      if (::read(start[0], &go, 1) < 0) return 97;  // all start when the pipe closes
      // A write reads the file, changes it and puts it back. If two processes did this from the
      // same old text, the later one would drop the other's key; 64 keys from eight processes give
      // that many chances to happen.
      for (int k = 0; k < kKeysEach; ++k) {
        // Names and values are unique: writer 3 stores "305" under w3k5, so a lost or mixed-up
        // change can be told by its key.
        const std::string key = "w" + std::to_string(w) + "k" + std::to_string(k);
        if (!WritePrivateProfileString("Writers", key.c_str(), std::to_string(w * 100 + k).c_str(), "test.ini"))
          return 1;
      }
      return 0;
    });
  }
  ::close(start[0]);
  ::close(start[1]);
  // A child ends with 1 if a write was refused and with 97 if the pipe failed. The time limit
  // keeps writers that block each other from hanging the test.
  for (auto& writer : writers) EXPECT_EQ(writer.wait(std::chrono::seconds(60)), 0);
  for (int w = 0; w < kWriters; ++w)
    for (int k = 0; k < kKeysEach; ++k) {
      const std::string key = "w" + std::to_string(w) + "k" + std::to_string(k);
      EXPECT_EQ(read("Writers", key.c_str(), "lost"), std::to_string(w * 100 + k)) << key;
    }
  // The new section is added at the end, so the original text must still be the exact beginning of
  // the file.
  EXPECT_EQ(ReadFileBytes(ini()).substr(0, kOriginal.size()), kOriginal);
  EXPECT_EQ(ListDirectory(windows()), "test.ini");
}

// A write that fails half-way, here because the file may grow no further, leaves the file
// as it was and no fragment beside it.
TEST_F(ProfileTest, AWriteThatFailsHalfWayLeavesTheFileAsItWas) {
  write_ini(kOriginal);
  const std::string big(4096, 'x');
  const int status = RunInChild([&] {
    // By default this signal ends a process that writes past its limit. Ignored, it lets the write
    // call fail with an error that the code under test has to handle.
    std::signal(SIGXFSZ, SIG_IGN);
    // The old content fits in 1024 bytes but the value of 4096 does not, so the write fails after
    // it has begun. The limit is set in the child and does not reach the test.
    const rlimit limit{1024, 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 98;
    return WritePrivateProfileString("s", "big", big.c_str(), "test.ini") ? 1 : 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFileBytes(ini()), kOriginal);
  EXPECT_EQ(ListDirectory(windows()), "test.ini");
}

// The same on a real full disk: a small file system of its own, mounted in a mount
// namespace of the child's own, so nothing outlives the test.
TEST_F(ProfileTest, AFullDiskLeavesTheFileAsItWas) {
  const auto disk = scratch() / "disk";
  std::filesystem::create_directories(disk);
  const int status = RunInChild([&] {
    // A separate code, so that a machine where mounting is not allowed skips the test and does not
    // fail it.
    if (!testing_support::MountSmallDisk(disk, 64)) return testing_support::kNoSmallDisk;
    platform::SetWindowsDirectory(disk);
    // The file has to be written before the disk is filled, as there would be no room for it
    // afterwards.
    std::ofstream(disk / "test.ini", std::ios::binary) << kOriginal;
    testing_support::FillDisk(disk / "filler");
    const std::string value(8192, 'x');
    const bool refused = !WritePrivateProfileString("s", "big", value.c_str(), "test.ini");
    // Compared inside the child because the mounted disk can be seen only there; the three
    // findings travel back as one exit status.
    const bool kept = ReadFileBytes(disk / "test.ini") == kOriginal;
    const bool clean = ListDirectory(disk) == "filler test.ini";
    return refused && kept && clean ? 0 : 1;
  });
  if (status == testing_support::kNoSmallDisk)
    GTEST_SKIP() << "this machine lets the test mount no file system of its own";
  EXPECT_EQ(status, 0);
}

}  // namespace
