// OpenFile looking for a file named without an absolute path: the current directory, the
// Windows directory, the program's directory.
#include <unistd.h>

#include "platform/program_directory.h"
#include "platform/windows_directory.h"
#include "tests/support/test_environment.h"
#include "win16/kernel.h"

namespace {

using testing_support::ReadFileBytes;

// Lays out three sibling directories under scratch, one for each place OpenFile searches, so that
// a test decides by where it puts a file which place should win. The current directory and the
// program's directory are pointed at them here.
class OpenFileSearchTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The current directory belongs to the whole process, so it is remembered before the change
    // and put back in TearDown; otherwise later tests would resolve relative names in the wrong
    // place.
    previous_directory_ = std::filesystem::current_path();
    for (const char* place : {"current", "windows", "program"}) std::filesystem::create_directories(scratch() / place);
    std::filesystem::current_path(scratch() / "current");
    platform::SetProgramDirectory(scratch() / "program");
  }
  void TearDown() override {
    // Undone in reverse of SetUp: the process leaves the scratch directory before the base class
    // tears down.
    std::filesystem::current_path(previous_directory_);
    platform::SetProgramDirectory({});
    PlatformTest::TearDown();
  }

  // Opens `name` (Windows-1252), reads what the file holds and closes it; empty when it
  // does not open. `found` gets the OFSTRUCT's path.
  std::string ReadThrough(const char* name, std::string* found, UINT style = OF_READ) {
    OFSTRUCT info;
    const HFILE file = OpenFile(name, &info, style);
    *found = info.szPathName;
    // `found` is already set at this point, so a caller sees the reported path even when the open
    // fails.
    if (file == HFILE_ERROR) return {};
    char buffer[64] = {};
    const UINT count = _lread(file, buffer, sizeof buffer);
    _lclose(file);
    // A failed read gives -1, which as an unsigned count would be a huge length, so it becomes an
    // empty string. Content beyond 64 bytes is not returned.
    return std::string(buffer, count == static_cast<UINT>(-1) ? 0 : count);
  }

 private:
  std::filesystem::path previous_directory_;
};

TEST_F(OpenFileSearchTest, TheFirstPlaceThatHoldsTheFileGivesIt) {
  // A file's content is the name of its place, so the text read tells which copy was opened. The
  // last two cases fix the order: current, then windows, then program.
  const struct {
    const char* what;
    std::vector<const char*> places;  // where a file "pic.bmp" lies, each holding its place's name
    const char* expected;             // the place whose file opens
  } cases[] = {
      {"only here", {"current"}, "current"},
      {"only in the Windows directory", {"windows"}, "windows"},
      {"only beside the program", {"program"}, "program"},
      {"here before the Windows directory", {"current", "windows", "program"}, "current"},
      {"the Windows directory before the program's", {"windows", "program"}, "windows"},
  };
  for (const auto& c : cases) {
    // Clears what the previous case left behind; a leftover copy in an earlier place would win the
    // search. Removing a file that does not exist is no error.
    for (const char* place : {"current", "windows", "program"}) std::filesystem::remove(scratch() / place / "pic.bmp");
    for (const char* place : c.places) write_file(std::string(place) + "/pic.bmp", place);
    std::string found;
    EXPECT_EQ(ReadThrough("pic.bmp", &found), c.expected) << c.what;
    EXPECT_EQ(found, (scratch() / c.expected / "pic.bmp").string()) << c.what;
  }
}

TEST_F(OpenFileSearchTest, RelativeNamesWithDirectoriesAndWindows1252AreLookedForToo) {
  write_file(
      "windows/images/Gr\xC3\xBC\xC3\x9F"
      "e.bmp",
      "umlaut");
  std::string found;
  EXPECT_EQ(ReadThrough("images/Gr\xFC\xDF"
                        "e.bmp",
                        &found),
            "umlaut");
  // The file was created under its UTF-8 name, yet the reported path carries the single bytes \xFC
  // and \xDF, so the program gets the name back in the encoding it used.
  EXPECT_EQ(found, (scratch() / "windows/images/Gr\xFC\xDF"
                                "e.bmp")
                       .string())
      << "the path in Windows-1252";
}

TEST_F(OpenFileSearchTest, ADirectoryOfTheNameIsPassedOver) {
  // The directory sits in the first place searched, and the windows place has nothing of that
  // name, so the search has to go on to the third.
  std::filesystem::create_directories(scratch() / "current/pic.bmp");
  write_file("program/pic.bmp", "program");
  std::string found;
  EXPECT_EQ(ReadThrough("pic.bmp", &found), "program");
}

TEST_F(OpenFileSearchTest, NamesFoundNowhereFailAsFileNotFoundInTheCurrentDirectory) {
  OFSTRUCT info;
  EXPECT_EQ(OpenFile("missing.bmp", &info, OF_READ), HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, 2);
  EXPECT_EQ(std::string(info.szPathName), (scratch() / "current/missing.bmp").string());
  EXPECT_EQ(OpenFile("", &info, OF_READ), HFILE_ERROR) << "an empty name is no name in any directory";
}

TEST_F(OpenFileSearchTest, AnAbsoluteNameIsOpenedWhereItSays) {
  write_file("windows/pic.bmp", "windows");
  // The directory "elsewhere" is not created, so the open can succeed only by wrongly falling back
  // to the search, for which the windows copy is the bait.
  const std::string absolute = (scratch() / "elsewhere/pic.bmp").string();
  OFSTRUCT info;
  EXPECT_EQ(OpenFile(absolute.c_str(), &info, OF_READ), HFILE_ERROR) << "the Windows directory's pic.bmp is not it";
  EXPECT_EQ(info.nErrCode, 2);
  EXPECT_EQ(std::string(info.szPathName), absolute);
}

TEST_F(OpenFileSearchTest, ExistenceAndWritingFindTheFileButCreationStaysHere) {
  write_file("windows/control.dat", "old");
  OFSTRUCT info;
  // OF_EXIST answers with 1 for a file that is found; the test treats this as a yes and not as a
  // handle, so nothing is closed.
  EXPECT_EQ(OpenFile("control.dat", &info, OF_EXIST), 1);
  EXPECT_EQ(std::string(info.szPathName), (scratch() / "windows/control.dat").string());

  const HFILE existing = OpenFile("control.dat", &info, OF_READWRITE);
  ASSERT_NE(existing, HFILE_ERROR);
  // "new" is as long as "old", so writing from the start replaces the content exactly, whether or
  // not the open truncates.
  EXPECT_EQ(_lwrite(existing, "new", 3), 3u);
  _lclose(existing);
  EXPECT_EQ(ReadFileBytes(scratch() / "windows/control.dat"), "new");

  // Creation skips the search: although the windows copy exists, a new file appears in the current
  // directory, and from then on that one would be found first.
  const HFILE created = OpenFile("control.dat", &info, OF_CREATE | OF_WRITE);
  ASSERT_NE(created, HFILE_ERROR);
  EXPECT_EQ(_lwrite(created, "here", 4), 4u);
  _lclose(created);
  EXPECT_EQ(std::string(info.szPathName), (scratch() / "current/control.dat").string());
  EXPECT_EQ(ReadFileBytes(scratch() / "current/control.dat"), "here");
  EXPECT_EQ(ReadFileBytes(scratch() / "windows/control.dat"), "new") << "the file found is not cut";
}

// Uses plain TEST, without the fixture that sets a program directory, so it checks the directory
// found for the running executable, which must contain quarle_tests.
TEST(ProgramDirectory, IsTheDirectoryOfTheRunningTestProgram) {
  const std::filesystem::path directory = platform::ProgramDirectory();
  ASSERT_FALSE(directory.empty());
  EXPECT_TRUE(std::filesystem::exists(directory / "quarle_tests")) << directory;
}

}  // namespace
