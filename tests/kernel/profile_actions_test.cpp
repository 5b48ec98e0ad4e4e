// Profile writes kept for the end of an action: one locked replacement for all of them,
// reads that see them meanwhile, saves of several programs that never mix, and failures
// that the action's end names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/profile_actions.h"
#include "tests/kernel/profile_fixture.h"
#include "tests/support/child_process.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

const char* const kKeys[] = {"FileName", "Speed", "xPosition",       "yPosition",  "xVelocity",
                             "Gravity",  "Sound", "Pause at bottom", "PWProtected"};

void SaveAll(const std::string& value, const char* file = "test.ini") {
  for (const char* key : kKeys) WritePrivateProfileString("ScreenSaver.Quarle", key, value.c_str(), file);
}

using ProfileActionsTest = ProfileTest;

TEST_F(ProfileActionsTest, TheWritesOfAnActionReachTheFileTogetherAtItsEnd) {
  write_ini("; kept\n[ScreenSaver.Quarle]\nSpeed=1\n");
  platform::BeginProfileAction();
  SaveAll("7");
  EXPECT_EQ(ReadFileBytes(ini()), "; kept\n[ScreenSaver.Quarle]\nSpeed=1\n") << "nothing is written before the end";
  EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Quarle", "Gravity", 3, "test.ini"), 7u) << "reads see the kept writes";
  EXPECT_TRUE(platform::EndProfileAction().empty());
  std::string expected = "; kept\n[ScreenSaver.Quarle]\nSpeed=7\n";
  for (const char* key : kKeys)
    if (std::string(key) != "Speed") expected += std::string(key) + "=7\n";
  EXPECT_EQ(ReadFileBytes(ini()), expected);
  EXPECT_EQ(ListDirectory(windows()), "test.ini") << "no lock or temporary file is left";

  // Outside an action a write reaches the file at once; within one, a flush of the file does.
  EXPECT_TRUE(WritePrivateProfileString("ScreenSaver.Quarle", "Speed", "8", "test.ini"));
  EXPECT_NE(ReadFileBytes(ini()).find("Speed=8\n"), std::string::npos);
  platform::BeginProfileAction();
  EXPECT_TRUE(WritePrivateProfileString("ScreenSaver.Quarle", "Speed", "9", "test.ini"));
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "test.ini"));
  EXPECT_NE(ReadFileBytes(ini()).find("Speed=9\n"), std::string::npos);
  EXPECT_TRUE(platform::EndProfileAction().empty());
}

// Each read within an action sees every write kept before it, of its own file only, over
// the file as it is now, also after a flush or another program's change of the file.
TEST_F(ProfileActionsTest, EachReadWithinAnActionSeesTheWritesKeptBeforeIt) {
  write_ini("[s]\na=1\nb=2\n");
  std::ofstream(windows() / "other.ini") << "[s]\na=10\n";
  platform::BeginProfileAction();
  WritePrivateProfileString("s", "a", "3", "test.ini");
  EXPECT_EQ(read("s", "a"), "3");
  WritePrivateProfileString("s", "b", "4", "test.ini");
  EXPECT_EQ(read("s", "b"), "4") << "a write after a read";
  EXPECT_EQ(read("s", "a"), "3");
  WritePrivateProfileString("s", "a", nullptr, "test.ini");
  EXPECT_EQ(read("s", "a", "gone"), "gone");
  WritePrivateProfileString("t", "c", "5", "test.ini");
  char list[64] = {};
  EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", list, sizeof(list), "test.ini"), 3);
  EXPECT_EQ(std::string(list, 4), std::string("s\0t\0", 4));

  WritePrivateProfileString("s", "a", "11", "other.ini");
  EXPECT_EQ(read("s", "a", "", "other.ini"), "11");
  EXPECT_EQ(read("s", "a", "gone"), "gone") << "each file's own writes";
  EXPECT_EQ(read("s", "b"), "4");

  // Another program replaces the file meanwhile: the kept writes go over what it holds now.
  std::ofstream(windows() / "new.ini") << "[s]\nb=2\nd=6\n";
  fs::rename(windows() / "new.ini", ini());
  EXPECT_EQ(read("s", "d"), "6");
  EXPECT_EQ(read("s", "b"), "4");

  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "test.ini"));
  EXPECT_EQ(read("s", "b"), "4") << "flushed";
  WritePrivateProfileString("s", "b", "7", "test.ini");
  EXPECT_EQ(read("s", "b"), "7") << "kept anew after the flush";
  EXPECT_EQ(ReadFileBytes(ini()), "[s]\nb=4\nd=6\n\n[t]\nc=5\n");
  EXPECT_TRUE(platform::EndProfileAction().empty());
  EXPECT_EQ(ReadFileBytes(ini()), "[s]\nb=7\nd=6\n\n[t]\nc=5\n");
  EXPECT_EQ(ReadFileBytes(windows() / "other.ini"), "[s]\na=11\n");
  EXPECT_EQ(read("s", "b"), "7") << "after the action, the file";
}

// Each writer saves the nine keys, all with its own number, again and again while a reader
// looks at the file: it never finds keys of two saves in it.
TEST_F(ProfileActionsTest, TwoConcurrentSavesNeverInterleave) {
  write_ini("[ScreenSaver.Quarle]\n");
  constexpr int kSaves = 60;
  std::vector<ChildProcess> writers;
  for (int w = 1; w <= 2; ++w)
    writers.emplace_back([w] {
      for (int i = 0; i < kSaves; ++i) {
        platform::BeginProfileAction();
        SaveAll(std::to_string(w * 1000 + i));
        if (!platform::EndProfileAction().empty()) return 1;
      }
      return 0;
    });
  ChildProcess reader([this] {
    for (int look = 0; look < 2000; ++look) {
      // The file as one reading finds it: it is replaced by rename, never seen half-written.
      const std::string text = ReadFileBytes(ini());
      std::vector<std::string> values;
      for (const char* key : kKeys) {
        const std::size_t at = text.find("\n" + std::string(key) + "=");
        if (at != std::string::npos) values.push_back(text.substr(at + 2 + std::strlen(key), 4));
      }
      for (const std::string& value : values)
        if (value != values.front() || (values.size() != 0 && values.size() != std::size(kKeys))) return 1;
    }
    return 0;
  });
  for (ChildProcess& writer : writers) EXPECT_EQ(writer.wait(std::chrono::seconds(60)), 0);
  EXPECT_EQ(reader.wait(std::chrono::seconds(60)), 0) << "the reader saw keys of two saves";
  const std::string last = read("ScreenSaver.Quarle", "Speed");
  EXPECT_TRUE(last == "1059" || last == "2059") << last;
}

TEST_F(ProfileActionsTest, TheEndOfAnActionNamesEachFileThatFailedAndWhy) {
  write_ini("");
  fs::create_symlink(scratch() / "gone" / "away.ini", windows() / "dangling.ini");
  std::ofstream(windows() / "readonly.ini") << "[s]\n";
  fs::permissions(windows() / "readonly.ini", fs::perms::owner_read);
  const struct {
    const char* file;
    const char* value;
    std::string reason;
  } cases[] = {
      {"test.ini", "two\nlines", "ein Wert enth\xE4lt einen Zeilenumbruch"},
      {"dangling.ini", "1", "ihr Ordner fehlt"},
      {"readonly.ini", "1", "sie darf nicht geschrieben werden"},
  };
  for (const auto& c : cases) {
    platform::BeginProfileAction();
    WritePrivateProfileString("ScreenSaver.Quarle", "Speed", "5", c.file);
    EXPECT_EQ(WritePrivateProfileString("ScreenSaver.Quarle", "FileName", c.value, c.file), c.value[0] == '1')
        << c.file;
    const std::vector<platform::ProfileWriteFailure> failures = platform::EndProfileAction();
    ASSERT_EQ(failures.size(), 1u) << c.file;
    EXPECT_EQ(failures[0].file, (windows() / c.file).string());
    EXPECT_TRUE(failures[0].reason.starts_with(c.reason)) << failures[0].reason;
  }
  EXPECT_EQ(ReadFileBytes(ini()), "[ScreenSaver.Quarle]\nSpeed=5\n") << "the writes that could be made are";
  EXPECT_FALSE(fs::exists(scratch() / "gone")) << "no folder is made for a symlink's target";
  EXPECT_EQ(ReadFileBytes(windows() / "readonly.ini"), "[s]\n");
  platform::BeginProfileAction();
  WritePrivateProfileString("s", "k", "v", "readonly.ini");
  EXPECT_FALSE(WritePrivateProfileString(nullptr, nullptr, nullptr, "readonly.ini")) << "a flush tells its failure";
  EXPECT_TRUE(platform::EndProfileAction().empty()) << "told once";
}

}  // namespace
}  // namespace testing_support
