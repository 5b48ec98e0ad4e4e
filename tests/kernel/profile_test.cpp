/*
 * Checks the private profile calls against a real file: what each read returns and which exact
 * bytes each write leaves. A test usually lays down the whole file with write_ini, calls the API
 * by the bare name "test.ini", and then compares return values, file bytes or permission bits. The
 * bare name is found in the Windows directory, which one test moves to another folder before it
 * writes. The trace tests open a trace file, write, and close it before they read the lines back.
 */
#include "platform/text_encoding.h"
#include "platform/trace.h"
#include "platform/windows_directory.h"
#include "tests/kernel/profile_fixture.h"

namespace {

using testing_support::ProfileTest;
using testing_support::ReadFileBytes;

TEST_F(ProfileTest, ReadsKeysWithoutRegardToCaseAndFallsBackToTheDefault) {
  // The wanted section comes second, so the Speed=1 of [Other] must not be taken for it. Blanks
  // around the key and the value are dropped: "  Speed = 70 " reads as "70".
  write_ini("[Other]\nSpeed=1\n[ScreenSaver.Quarle]\r\n  Speed = 70 \r\nFileName=C:\\x.bmp\r\n");
  EXPECT_EQ(read("screensaver.quarle", "SPEED"), "70");
  EXPECT_EQ(read("ScreenSaver.Quarle", "FileName"), "C:\\x.bmp");
  EXPECT_EQ(read("ScreenSaver.Quarle", "Missing", "dflt"), "dflt");
  EXPECT_EQ(read("Nowhere", "Speed", "dflt"), "dflt");
  EXPECT_EQ(GetPrivateProfileInt("Other", "speed", 5, "test.ini"), 1);
  EXPECT_EQ(GetPrivateProfileInt("Other", "none", 5, "test.ini"), 5);
}

TEST_F(ProfileTest, AMissingFileGivesDefaults) {
  EXPECT_EQ(read("Any", "Key", "dflt"), "dflt");
  // Results are 16-bit unsigned, so even a negative default comes back wrapped: 65536 - 110 =
  // 65426.
  EXPECT_EQ(GetPrivateProfileInt("Any", "Key", -110, "test.ini"), 65426);
  EXPECT_FALSE(std::filesystem::exists(ini())) << "reading creates nothing";
}

// How values that are not plain unsigned decimal numbers read.
TEST_F(ProfileTest, NumbersReadTheWayWindowsUsersKnowThem) {
  // Digits are read up to the first other character and the result is kept modulo 65536: 70000 -
  // 65536 = 4464, and "0x10" stops at the x and gives 0. The default 9 comes back only for an
  // empty or blank value; text without a number, such as "abc", gives 0.
  const struct {
    const char* text;
    UINT expected;
  } cases[] = {
      {"50", 50},      {"  42", 42},  {"65535", 65535}, {"65426", 65426},
      {"-110", 65426}, {"-1", 65535}, {"+7", 7},        {"12abc", 12},
      {"abc", 0},      {"0x10", 0},   {"65536", 0},     {"70000", 4464},
      {"", 9},         {"   ", 9},    {"00012", 12},    {"99999999999", 59391},
  };
  std::string text = "[n]\n";
  for (std::size_t i = 0; i < std::size(cases); ++i) text += "k" + std::to_string(i) + "=" + cases[i].text + "\n";
  write_ini(text);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(GetPrivateProfileInt("n", ("k" + std::to_string(i)).c_str(), 9, "test.ini"), cases[i].expected)
        << "\"" << cases[i].text << "\"";
}

TEST_F(ProfileTest, LongValuesAreCutToTheBuffer) {
  write_ini("[s]\nk=" + std::string(150, 'a') + "\n");
  char buffer[120];
  // The count leaves out the closing zero: of 120 bytes, 119 hold text.
  EXPECT_EQ(GetPrivateProfileString("s", "k", "", buffer, sizeof(buffer), "test.ini"), 119);
  EXPECT_EQ(std::string(buffer), std::string(119, 'a'));
}

TEST_F(ProfileTest, AWriteKeepsEveryOtherLineByteForByte) {
  const std::string before =
      "; made by hand\r\n[Desktop]\r\nWallpaper=(None)\r\n\r\n[ScreenSaver.Quarle]\r\n"
      "Speed=50\r\nodd line without equals\r\n; a comment\r\n\r\n[Zeta]\r\nz=1";
  // The last line has no line end, so adding y to [Zeta] must first end "z=1". The new lines take
  // the CR LF of the file, Gravity goes before the blank line that closes its section, and the
  // changed line keeps the file's spelling "Speed" although the call says "speed".
  write_ini(before);
  ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Quarle", "speed", "80", "test.ini"));
  ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Quarle", "Gravity", "3", "test.ini"));
  ASSERT_TRUE(WritePrivateProfileString("Zeta", "y", "2", "test.ini"));
  EXPECT_EQ(ReadFileBytes(ini()),
            "; made by hand\r\n[Desktop]\r\nWallpaper=(None)\r\n\r\n[ScreenSaver.Quarle]\r\n"
            "Speed=80\r\nodd line without equals\r\n; a comment\r\nGravity=3\r\n\r\n[Zeta]\r\nz=1\r\ny=2\r\n");
}

TEST_F(ProfileTest, NullValueDeletesTheKeyAndNullKeyTheSection) {
  write_ini("[a]\nx=1\ny=2\n[b]\nz=3\n");
  ASSERT_TRUE(WritePrivateProfileString("a", "X", nullptr, "test.ini"));
  EXPECT_EQ(ReadFileBytes(ini()), "[a]\ny=2\n[b]\nz=3\n");
  ASSERT_TRUE(WritePrivateProfileString("A", nullptr, nullptr, "test.ini"));
  EXPECT_EQ(ReadFileBytes(ini()), "[b]\nz=3\n");
  // A null section names nothing to change, so the call fails.
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", "test.ini"));
}

// GetWindowsDirectory names the folder where profiles without a directory lie, in
// Windows-1252; a buffer too small for it and its zero gets nothing and the size it needs.
TEST_F(ProfileTest, GetWindowsDirectoryNamesTheFolderOfTheProfiles) {
  // The folder name is UTF-8. The literal is split before the "e" because a hex escape would take
  // that letter as one more digit.
  const std::filesystem::path folder = scratch() /
                                       "Gr\xC3\xBC\xC3\x9F"
                                       "e";
  platform::SetWindowsDirectory(folder);
  const std::string expected = platform::Utf8ToCp1252(folder.string());
  char buffer[256] = "untouched";
  // On success the result is the length without the zero; a buffer that is too small gets the
  // length plus one instead, so a caller can tell the two apart by comparing with its size.
  EXPECT_EQ(GetWindowsDirectory(buffer, sizeof(buffer)), expected.size());
  EXPECT_EQ(std::string(buffer), expected);
  char small[4] = "abc";
  EXPECT_EQ(GetWindowsDirectory(small, sizeof(small)), expected.size() + 1);
  EXPECT_STREQ(small, "abc");
  EXPECT_EQ(GetWindowsDirectory(nullptr, 0), expected.size() + 1);
  // A write by bare name must land in the folder just set, which the test itself does not create.
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "v", "where.ini"));
  EXPECT_TRUE(std::filesystem::exists(folder / "where.ini"));
}

TEST_F(ProfileTest, ANewFileIsCreatedInTheWindowsDirectoryForItsOwnerOnly) {
  ASSERT_TRUE(WritePrivateProfileString("ScreenSaver", "Password", "secret", "test.ini"));
  // A new file gets plain LF line ends, having no earlier lines to follow.
  EXPECT_EQ(ReadFileBytes(ini()), "[ScreenSaver]\nPassword=secret\n");
  struct stat status {};
  ASSERT_EQ(::stat(ini().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(ProfileTest, AReplacedFileKeepsItsPermissionsAndLeavesNoTemporaryFile) {
  write_ini("[s]\nk=1\n");
  ::chmod(ini().c_str(), 0640);
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "2", "test.ini"));
  struct stat status {};
  ASSERT_EQ(::stat(ini().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  int files = 0;
  // Counts whatever lies in the directory, so a leftover under any name would make it 2.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(ini().parent_path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(ProfileTest, KeyAndSectionListsEndInADoubleZero) {
  write_ini("[s]\nalpha=1\nbeta=2\n");
  char buffer[32];
  const INT length = GetPrivateProfileString("s", nullptr, "", buffer, sizeof(buffer), "test.ini");
  // The returned length is 10: "alpha", a zero and "beta". The two zeros that end the list are not
  // counted, and the next check looks at the second of them.
  EXPECT_EQ(std::string(buffer, length + 1), std::string("alpha\0beta\0", 11));
  EXPECT_EQ(buffer[length + 1], '\0');
}

TEST_F(ProfileTest, EachWriteIsTraced) {
  const auto trace_file = scratch() / "trace.jsonl";
  ASSERT_TRUE(platform::trace::Open(trace_file));
  WritePrivateProfileString("s", "k", "v", "test.ini");
  WritePrivateProfileString("s", "k", nullptr, "test.ini");
  // Closed before the file is read, so that both lines are complete in it.
  platform::trace::Close();
  EXPECT_EQ(
      ReadFileBytes(trace_file),
      "{\"t\": 0, \"ev\": \"profile\", \"file\": \"test.ini\", \"section\": \"s\", \"key\": \"k\", \"value\": \"v\"}\n"
      "{\"t\": 0, \"ev\": \"profile\", \"file\": \"test.ini\", \"section\": \"s\", \"key\": \"k\", \"value\": null}\n");
}

// A password never reaches the trace: only its length does, in any section, whatever the
// case of its key. The trace file is its owner's alone.
TEST_F(ProfileTest, TheTraceShowsAPasswordByItsLengthOnly) {
  const auto trace_file = scratch() / "trace.jsonl";
  ASSERT_TRUE(platform::trace::Open(trace_file));
  WritePrivateProfileString("ScreenSaver", "Password", "SECRET7", "test.ini");
  // The key is recognised despite its blanks and capitals, yet the trace shows it as it was given.
  WritePrivateProfileString("other", " PASSWORD ", "hidden", "test.ini");
  // A deletion has no secret to hide, so it is traced with a null value and no length.
  WritePrivateProfileString("ScreenSaver", "Password", nullptr, "test.ini");
  platform::trace::Close();
  EXPECT_EQ(ReadFileBytes(trace_file),
            "{\"t\": 0, \"ev\": \"profile\", \"file\": \"test.ini\", \"section\": \"ScreenSaver\", \"key\": "
            "\"Password\", \"length\": 7}\n"
            "{\"t\": 0, \"ev\": \"profile\", \"file\": \"test.ini\", \"section\": \"other\", \"key\": \" PASSWORD \", "
            "\"length\": 6}\n"
            "{\"t\": 0, \"ev\": \"profile\", \"file\": \"test.ini\", \"section\": \"ScreenSaver\", \"key\": "
            "\"Password\", \"value\": null}\n");
  EXPECT_EQ(ModeOf(trace_file), 0600u);
}

}  // namespace
