/*
 * Runs the program's start-up in-process through RunQuarle, with substitute entry points and
 * string streams for its output, and checks exit status, messages and side effects. A test passes
 * an argument list to run(). One entry copies what it was handed into a file-scope record that the
 * test reads afterwards; the other paints by the clock until the host stops it. The record
 * outlives a run, so set-up clears it for each test, and tests that loop over successful runs
 * clear it again themselves. A refused command line shows as kUsageExitCode with the record still
 * marked as not called.
 */
#include "app/start_up.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/saver_lock.h"
#include "app/script_file.h"
#include "host/host.h"
#include "platform/profile_overrides.h"
#include "platform/screen.h"
#include "platform/trace.h"
#include "platform/windows_directory.h"
#include "quarle_version.h"
#include "shell/module_image.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/test_environment.h"

namespace app {
namespace {

// What the program's entry saw, and what it does: the tests' stand-in for WINMAIN.
struct EntryRecord {
  bool called = false;
  HINSTANCE hInstance = 0;
  HINSTANCE hPrevInstance = 0;
  // An owned copy of the characters, so a test can read it after RunQuarle has returned and
  // whatever buffer the entry was given is gone.
  std::string tail;
  INT nCmdShow = 0;
  int screen_width = 0;
  int screen_height = 0;
  std::filesystem::path windir;
};
EntryRecord entry_record;
INT entry_result = 0;

INT RecordingEntry(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, INT nCmdShow) {
  // The values must stand in the order of EntryRecord's fields. Screen size and Windows directory
  // are sampled here, inside the entry, because they belong to the run in progress and the test
  // looks only after it has ended.
  entry_record = {true,
                  hInstance,
                  hPrevInstance,
                  lpszCmdLine,
                  nCmdShow,
                  platform::ScreenWidth(),
                  platform::ScreenHeight(),
                  platform::WindowsDirectory()};
  return entry_result;
}

// Paints the whole screen in a new colour every 100 ms until the host ends the run, and
// ends with the host's exit status.
INT TickingEntry(HINSTANCE, HINSTANCE, LPSTR, INT) {
  for (uint32_t tick = 1;; ++tick) {
    // The argument is a moment on the host's clock, not a duration: ticks 1, 2 and 3 wait until
    // 100, 200 and 300 ms. The end result is the loop's sole way out.
    const host::WaitResult result = host::Current().wait(tick * 100);
    if (result.kind == host::WaitResult::Kind::end) return static_cast<INT>(result.exit_code);
    uint32_t* pixels = platform::ScreenPixels();
    // Every pixel holds the tick's number, so one pixel of a snapshot tells which tick painted
    // last.
    std::fill(pixels, pixels + platform::ScreenWidth() * platform::ScreenHeight(), tick);
    platform::AddScreenDamage({0, 0, platform::ScreenWidth(), platform::ScreenHeight()});
    platform::PresentScreen();
  }
}

class StartUpTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The record and result are globals shared by the tests; a leftover called flag would break
    // the checks that the entry was not reached.
    entry_record = {};
    entry_result = 0;
  }

  // Clears both streams first, so each check sees the output of the latest run alone. It leaves
  // entry_record as it is: a test that makes several runs must reset it to tell them apart.
  int run(std::vector<std::string> args, EntryPoint entry = &RecordingEntry) {
    out_.str("");
    err_.str("");
    return RunQuarle(args, entry, out_, err_);
  }
  std::string windir() const { return (scratch() / "windows").string(); }
  std::string trace() const { return testing_support::ReadFileBytes(scratch() / "trace.jsonl"); }
  std::string trace_path() const { return (scratch() / "trace.jsonl").string(); }

  std::ostringstream out_;
  std::ostringstream err_;
};

// The argument arrives as UTF-8, where the u-umlaut is the two bytes C3 BC; the entry gets the
// single Windows-1252 byte FC, and the trace spells it in UTF-8 again. The options are taken out,
// and the remaining arguments are joined by a space.
TEST_F(StartUpTest, HandsTheTailToTheEntryInWindows1252AndEndsWithItsCode) {
  entry_result = 7;
  EXPECT_EQ(run({"--headless", "--windir", windir(), "--trace", trace_path(), "/s", "M\xC3\xBCller"}), 7);
  ASSERT_TRUE(entry_record.called);
  EXPECT_EQ(entry_record.hInstance, platform::LoadModuleImage(QuarleModuleImage()));
  EXPECT_EQ(entry_record.hPrevInstance, 0);
  EXPECT_EQ(entry_record.tail, "/s M\xFCller");
  EXPECT_EQ(entry_record.nCmdShow, SW_SHOWNORMAL);
  EXPECT_EQ(entry_record.screen_width, 640);
  EXPECT_EQ(entry_record.screen_height, 480);
  EXPECT_EQ(entry_record.windir, windir());
  // The whole file is compared, so these two records are all that is written. Both carry time 0
  // because RecordingEntry never waits.
  EXPECT_EQ(trace(),
            "{\"t\": 0, \"ev\": \"start\", \"tail\": \"/s M\xC3\xBCller\", \"screen\": [640, 480]}\n"
            "{\"t\": 0, \"ev\": \"exit\", \"code\": 7}\n");
  EXPECT_EQ(&host::Current(), &host_) << "the host from before the run is back";
}

TEST_F(StartUpTest, ScreenSizeComesFromTheOptions) {
  EXPECT_EQ(run({"--headless", "--screen=320x200", "--windir", windir()}), 0);
  EXPECT_EQ(entry_record.screen_width, 320);
  EXPECT_EQ(entry_record.screen_height, 200);
  EXPECT_EQ(entry_record.tail, "");
}

TEST_F(StartUpTest, WrongUsageEndsWithStatus2BeforeTheProgramStarts) {
  EXPECT_EQ(run({"--screen", "big", "/s"}), kUsageExitCode);
  EXPECT_EQ(err_.str(), "quarle: --screen wants WIDTHxHEIGHT, each from 1 to 16384, not 'big'\nTry 'quarle --help'.\n");
  // Three kinds of bytes in one value: the escape character and the lone FF, which is not valid
  // UTF-8, come out as \x sequences, while the valid pair C3 BC is kept.
  EXPECT_EQ(run({"--speed", "\x1B[2J\xFF\xC3\xBC", "/s"}), kUsageExitCode);
  EXPECT_EQ(err_.str(),
            "quarle: --speed wants a whole number from 0 to 65535, not '\\x1B[2J\\xFF\xC3\xBC'\nTry 'quarle --help'.\n")
      << "the user's bytes are quoted, not sent to the terminal";

  const auto script = write_file("input.txt", "0 move 1 1\n20 jump\n");
  EXPECT_EQ(run({"--headless", "--script", script.string(), "/s"}), kUsageExitCode);
  EXPECT_EQ(err_.str(), "quarle: " + script.string() + ":2: unknown action 'jump'\n");

  EXPECT_EQ(run({"--headless", "--script", (scratch() / "missing.txt").string(), "/s"}), kUsageExitCode);
  EXPECT_NE(err_.str().find("cannot read the script"), std::string::npos);
  EXPECT_EQ(run({"--headless", "--script", scratch().string(), "/s"}), kUsageExitCode) << "a directory is no script";
  EXPECT_NE(err_.str().find("cannot read the script"), std::string::npos);
  // Only a regular file or a pipe is read, and only up to its bound: a device that never
  // ends is refused before a byte is read.
  const auto long_script = write_file("long.txt", std::string(app::kMostScriptBytes + 1, '#'));
  // The device is not a regular file; the long script is one, but a single byte over the bound,
  // the smallest size that must be refused.
  for (const std::string& script : {std::string("/dev/zero"), long_script.string()}) {
    EXPECT_EQ(run({"--headless", "--script", script, "/s"}), kUsageExitCode) << script;
    EXPECT_TRUE(err_.str().starts_with("quarle: cannot read the script " + script + ": it is ")) << err_.str();
  }

  EXPECT_EQ(run({"--headless", "--trace", (scratch() / "no" / "dir" / "t.jsonl").string(), "/s"}), kUsageExitCode);
  EXPECT_NE(err_.str().find("cannot write the trace"), std::string::npos);
  // One check covers all the runs above, since none of them resets the record.
  EXPECT_FALSE(entry_record.called);
}

TEST_F(StartUpTest, AnImageTheSaverCannotHoldIsWrongUsageAndLeavesNothingBehind) {
  const std::string greek = write_file("\xCE\xA9.bmp", "BM").string();  // Windows-1252 has no omega
  // The name alone has 120 + 4 = 124 characters, so it passes the limit of 119 wherever the
  // scratch directory lies. The message counts the whole path.
  const std::string long_name = write_file(std::string(120, 'x') + ".bmp", "BM").string();
  const struct {
    std::string image;
    std::string error;
  } cases[] = {
      {(scratch() / "missing.bmp").string(), "quarle: --image: no file " + (scratch() / "missing.bmp").string() + "\n"},
      {greek, "quarle: --image: the saver holds names in Windows-1252, which cannot spell " + greek + "\n"},
      {long_name, "quarle: --image: the saver holds names of at most 119 characters, not " +
                      std::to_string(long_name.size()) + " (" + long_name + ")\n"},
  };
  for (const auto& c : cases) {
    // The trace and speed options are valid by themselves; they are there to show that a refused
    // image leaves no trace open and no Speed override behind.
    EXPECT_EQ(run({"--headless", "--trace", trace_path(), "--image", c.image, "--speed", "10", "/s"}), kUsageExitCode);
    EXPECT_EQ(err_.str(), c.error);
    EXPECT_FALSE(entry_record.called);
    EXPECT_FALSE(platform::trace::IsOpen());
    EXPECT_EQ(platform::OverriddenProfileValue("control.ini", "ScreenSaver.Quarle", "Speed"), std::nullopt);
  }
}

TEST_F(StartUpTest, HelpAndModuleInfoPrintAndEnd) {
  EXPECT_EQ(run({"--help"}), 0);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(out_.str().rfind("usage: quarle [OPTION]... [--] [COMMAND TAIL]\n", 0), 0u);
  EXPECT_EQ(run({"--module-info"}), 0);
  EXPECT_NE(out_.str().find("description:      SCRNSAVE :Lumidor Quarle\n"), std::string::npos);
  EXPECT_EQ(run({"--version", "/s"}), 0);
  EXPECT_EQ(out_.str(), "quarle " QUARLE_VERSION "\n");
  EXPECT_EQ(err_.str(), "");
  EXPECT_FALSE(entry_record.called);
}

TEST_F(StartUpTest, ATailThatIsNeitherSwitchIsAnnouncedAsTheConfigurationDialog) {
  // The tail is judged as a whole: "/s" is silent, but "/s 5" is announced. Case does not matter,
  // and the switch character may be a dash or absent, as in "c". After "--" even "--s" belongs to
  // the tail instead of being read as an option.
  const struct {
    std::vector<std::string> tail_args;
    const char* announced;  // the tail as the notice names it; nullptr: no notice
  } cases[] = {
      {{}, nullptr},          {{"/s"}, nullptr},
      {{"-S"}, nullptr},      {{"c"}, nullptr},
      {{"/C"}, nullptr},      {{"/x"}, "/x"},
      {{"/s", "5"}, "/s 5"},  {{"/p", "1234"}, "/p 1234"},
      {{"--", "--s"}, "--s"}, {{"Gr\xC3\xBC\xC3\x9F"}, "Gr\xC3\xBC\xC3\x9F"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"--headless", "--windir", windir()};
    args.insert(args.end(), c.tail_args.begin(), c.tail_args.end());
    // Without this reset, the flag from the previous case would satisfy the check below.
    entry_record = {};
    EXPECT_EQ(run(args), 0);
    EXPECT_TRUE(entry_record.called) << "the program runs as before";
    const std::string notice = c.announced
                                   ? "quarle: '" + std::string(c.announced) +
                                         "' is neither /s (the saver) nor /c: opening the configuration dialog\n"
                                   : "";
    EXPECT_EQ(err_.str(), notice);
  }
}

// Ticks paint at 100, 200, 300 and 400 ms. The snapshot at 250 falls between the second and third,
// the limit at 450 ends the run with status 124, and the snapshot due at 600 is reported instead
// of written.
TEST_F(StartUpTest, ScriptedRunTakesSnapshotsAndEndsAtTheTimeLimit) {
  const auto early = scratch() / "early.bmp";
  const auto late = scratch() / "late.png";
  EXPECT_EQ(run({"--headless", "--screen", "8x6", "--windir", windir(), "--trace", trace_path(), "--until", "450",
                 "--snapshot", "250:" + early.string(), "--snapshot", "600:" + late.string(), "/s"},
                &TickingEntry),
            124);
  const std::string bmp = testing_support::ReadFileBytes(early);
  ASSERT_GT(bmp.size(), 54u);
  // A BMP's pixels follow a 14-byte file header and a 40-byte info header, so index 54 is the
  // first pixel's first byte, the low byte of the tick. All pixels are equal, so row order is
  // irrelevant.
  EXPECT_EQ(static_cast<uint8_t>(bmp[54]), 2) << "the tick at 200 had run, the one at 300 had not";
  EXPECT_FALSE(std::filesystem::exists(late));
  EXPECT_EQ(err_.str(), "quarle: no snapshot " + late.string() + ": the run ended at 450 ms, before 600 ms\n");
  EXPECT_NE(trace().find("{\"t\": 250, \"ev\": \"snapshot\", \"file\": \"" + early.string() + "\"}\n"),
            std::string::npos);
  // Searched as one string, so the exit record must directly follow the end record.
  EXPECT_NE(trace().find("{\"t\": 450, \"ev\": \"end\", \"reason\": \"time limit\", \"code\": 124}\n"
                         "{\"t\": 450, \"ev\": \"exit\", \"code\": 124}\n"),
            std::string::npos);
}

TEST_F(StartUpTest, ASaverBesideAnotherOneIsGivenAPreviousInstanceAndNoScreen) {
  // SDL's dummy driver, asked for by name, stands in for the screen of the saver that runs.
  const testing_support::ScopedVariable driver("SDL_VIDEODRIVER", "dummy");
  // XDG_RUNTIME_DIR names the user's runtime directory; pointing it at scratch keeps files placed
  // there apart from those of a real session.
  const testing_support::ScopedVariable runtime("XDG_RUNTIME_DIR", scratch().string());
  // No case passes --headless, so each run goes through the SDL driver chosen above. The last case
  // shows that the configuration is not treated as a second saver, even while the lock is taken.
  const struct {
    const char* what;
    bool another_runs;
    std::vector<std::string> args;
    bool previous_given;
  } cases[] = {
      {"the only saver", false, {"--screen", "64x48", "/s"}, false},
      {"a second saver", true, {"--screen", "64x48", "/s"}, true},
      {"a second saver in a window", true, {"--window", "--screen", "64x48", "-S"}, true},
      {"the configuration beside a saver", true, {"--screen", "64x48", "/c"}, false},
  };
  for (const auto& c : cases) {
    // Plays the other saver by holding the lock during the run. It is destroyed at the end of each
    // pass, so the next case and the final check start without it.
    std::optional<SaverLock> other;
    if (c.another_runs) other.emplace(SaverLockFile());
    entry_record = {};
    EXPECT_EQ(run(c.args), 0) << c.what;
    ASSERT_TRUE(entry_record.called) << c.what;
    EXPECT_EQ(entry_record.hPrevInstance != 0, c.previous_given) << c.what;
    // A second saver must show nothing: it gets no window of the size asked for.
    EXPECT_EQ(entry_record.screen_width == 64, !c.previous_given) << c.what;
    EXPECT_EQ(err_.str(), "") << c.what;
  }
  EXPECT_EQ(SaverLock(SaverLockFile()).state(), SaverLock::State::held) << "every run let go of the lock";
}

}  // namespace
}  // namespace app
