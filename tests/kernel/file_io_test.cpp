/*
 * Exercises the Win16 file calls against real files in the test's scratch directory. OpenFile
 * turns a path into a handle, which then goes through reads, seeks and writes until _lclose ends
 * it, while the OFSTRUCT filled by the open carries the error code and the path. Failures show as
 * HFILE_ERROR or -1. Opens that might wait run in a child process under a time limit.
 */
#include <sys/stat.h>

#include "tests/support/child_process.h"
#include "tests/support/test_environment.h"
#include "win16/kernel.h"

namespace {

using testing_support::ReadFileBytes;

class FileIoTest : public testing_support::PlatformTest {
 protected:
  // Returned by value; in path("x").c_str() the temporary lives to the end of the full expression,
  // so the pointer may go straight into a call but must not be stored.
  std::string path(const std::string& name) const { return (scratch() / name).string(); }
};

TEST_F(FileIoTest, ReadsSeeksAndClosesAnExistingFile) {
  write_file("data.bin", "0123456789");
  OFSTRUCT info;
  const HFILE file = OpenFile(path("data.bin").c_str(), &info, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, 0);
  EXPECT_EQ(std::string(info.szPathName), path("data.bin"));
  char buffer[16] = {};
  EXPECT_EQ(_lread(file, buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  // Origin 1 counts from the current position: 4 bytes are read, so -2 leads to offset 2, and 10 -
  // 2 = 8 bytes remain for the next read.
  EXPECT_EQ(_llseek(file, -2, 1), 2);
  EXPECT_EQ(_hread(file, buffer, 100), 8) << "a short read gives what the file holds";
  EXPECT_EQ(std::string(buffer, 8), "23456789");
  EXPECT_EQ(_llseek(file, 7, 0), 7);
  EXPECT_EQ(_lread(file, buffer, 10), 3);
  EXPECT_EQ(_lread(file, buffer, 10), 0) << "at the end";
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(_lclose(file), HFILE_ERROR) << "a closed handle is no handle";
}

TEST_F(FileIoTest, CreateTruncatesAndWrites) {
  write_file("out.bin", std::string(100, 'x'));
  OFSTRUCT info;
  const HFILE file = OpenFile(path("out.bin").c_str(), &info, OF_CREATE | OF_WRITE);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_lwrite(file, "head", 4), 4);
  // 70000 is more than a 16-bit count can hold (65535), so this shows that _hwrite takes the whole
  // length in one call.
  const std::string body(70000, 'b');
  EXPECT_EQ(_hwrite(file, body.data(), static_cast<LONG>(body.size())), 70000);
  char byte;
  EXPECT_EQ(_lread(file, &byte, 1), static_cast<UINT>(-1)) << "the handle writes only";
  _lclose(file);
  EXPECT_EQ(ReadFileBytes(path("out.bin")), "head" + body);
}

TEST_F(FileIoTest, FailuresGiveMinusOneAndAnErrorCode) {
  OFSTRUCT info;
  EXPECT_EQ(OpenFile(path("missing.bin").c_str(), &info, OF_READ), HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, 2) << "file not found";
  EXPECT_EQ(OpenFile(scratch().string().c_str(), &info, OF_READ), HFILE_ERROR) << "a directory";
  EXPECT_EQ(OpenFile("", &info, OF_READ), HFILE_ERROR);
  char buffer[4];
  // _lread returns an unsigned UINT, so its -1 has to be compared through a cast; _hread and
  // _llseek below return signed values.
  EXPECT_EQ(_lread(HFILE_ERROR, buffer, 4), static_cast<UINT>(-1));
  EXPECT_EQ(_hread(1234, buffer, 4), -1);
  EXPECT_EQ(_llseek(1234, 0, 0), -1);
}

// A FIFO would block open() until a writer comes, a device would read without end, a
// directory reads as nothing: only regular files are opened, and the open never waits.
// Each open runs in a child, so that one that blocks fails the test instead of hanging it.
TEST_F(FileIoTest, OnlyRegularFilesAreOpenedAndNothingBlocks) {
  const std::string fifo = path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::symlink(fifo.c_str(), path("link to pipe").c_str()), 0);
  for (const std::string& name : {fifo, path("link to pipe"), std::string("/dev/zero"), scratch().string()}) {
    for (const UINT style : {UINT{OF_READ}, UINT{OF_READWRITE}, UINT{OF_EXIST}}) {
      // The OFSTRUCT is filled inside the child, so the verdict comes back as the lambda's result:
      // 0 if the open was refused with error 5, and 1 if it succeeded or failed with another code.
      const int status = testing_support::RunInChild(
          [&] {
            OFSTRUCT info;
            const bool refused = OpenFile(name.c_str(), &info, style) == HFILE_ERROR;
            return refused && info.nErrCode == 5 ? 0 : 1;
          },
          std::chrono::seconds(5));
      EXPECT_EQ(status, 0) << name << " opened with style " << style;
    }
  }
  write_file("plain.bin", "abc");
  OFSTRUCT info;
  const HFILE file = OpenFile(path("plain.bin").c_str(), &info, OF_READ);
  ASSERT_NE(file, HFILE_ERROR) << "a regular file still opens";
  char buffer[3];
  EXPECT_EQ(_lread(file, buffer, 3), 3u);
  _lclose(file);
}

TEST_F(FileIoTest, NamesAreWindows1252AndReachTheDiskAsUtf8) {
  // The literal is split after \xDF because a hex escape takes in all hex digits that follow, and
  // the "e" would become part of it.
  const std::string cp1252_name = path(
      "Gr\xFC\xDF"
      "e.bmp");
  OFSTRUCT info;
  const HFILE file = OpenFile(cp1252_name.c_str(), &info, OF_CREATE | OF_WRITE);
  ASSERT_NE(file, HFILE_ERROR);
  _lclose(file);
  EXPECT_TRUE(std::filesystem::exists(scratch() / "Gr\xC3\xBC\xC3\x9F"
                                                  "e.bmp"));
}

}  // namespace
