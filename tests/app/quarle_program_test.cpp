// The quarle program itself, started as a user or the desktop starts it.
#include <gtest/gtest.h>

#include <csignal>
#include <regex>

#include "tests/screen/child_process.h"
#include "tests/support/saver_image.h"
#include "tests/support/tool_run.h"

namespace {

// Each test starts the built program as a separate process and judges it from outside, by its exit
// status, its output, its trace and the files it leaves. Standard error goes to a file under the
// test's scratch directory.
class QuarleProgramTest : public testing_support::PlatformTest {
 protected:
  testing_support::ToolRun quarle(const std::string& args) const {
    return testing_support::RunTool(QUARLE_PATH, args, scratch() / "stderr.txt");
  }
  // `program` started in `directory` (made first).
  testing_support::ToolRun RunIn(const std::filesystem::path& directory, const std::string& program,
                                 const std::string& args) const {
    std::filesystem::create_directories(directory);
    // The change of directory is part of the child's command line, so the test's own working
    // directory stays as it was.
    return testing_support::RunTool("cd " + directory.string() + " && " + program, args, scratch() / "stderr.txt");
  }
};

TEST_F(QuarleProgramTest, TheSaverWithoutAnImageEndsOnceNothingIsLeftToHappen) {
  const auto trace = scratch() / "trace.jsonl";
  // The Windows directory named here is never made, so the program finds no settings and therefore
  // no image.
  const testing_support::ToolRun run = quarle("--headless --screen 320x200 --until 1000 --windir " +
                                              (scratch() / "windows").string() + " --trace " + trace.string() + " /s");
  // Status 125 means that no event was left to wait for; a run stopped by its time limit gives 124
  // instead.
  EXPECT_EQ(run.status, 125) << "no image, no timer, no input";
  EXPECT_EQ(run.err, "");
  const std::string events = testing_support::ReadFileBytes(trace);
  // Searching backwards from position 0 can match only there, so this tests that the trace begins
  // with the start event.
  EXPECT_EQ(events.rfind("{\"t\": 0, \"ev\": \"start\", \"tail\": \"/s\", \"screen\": [320, 200]}\n", 0), 0u);
  EXPECT_NE(events.find("\"ev\": \"box\""), std::string::npos) << "the notice that no image is chosen";
  // The time is still 0, well short of the limit of 1000, so it was the lack of events that ended
  // the run.
  EXPECT_NE(events.find("{\"t\": 0, \"ev\": \"end\", \"reason\": \"nothing left to happen\", \"code\": 125}\n"),
            std::string::npos)
      << events;
  EXPECT_NE(events.find("{\"t\": 0, \"ev\": \"exit\", \"code\": 125}\n"), std::string::npos);
}

TEST_F(QuarleProgramTest, WrongUsageGivesStatusTwo) {
  const testing_support::ToolRun run = quarle("--until 5 /s");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quarle: --until needs --headless\nTry 'quarle --help'.\n");
  const testing_support::ToolRun unknown = quarle("--fullscreen /s");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "quarle: unknown option '--fullscreen'\nTry 'quarle --help'.\n");
  EXPECT_EQ(unknown.out, "");
}

TEST_F(QuarleProgramTest, HelpAndVersionGoToStandardOutput) {
  const testing_support::ToolRun help = quarle("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: quarle [OPTION]... [--] [COMMAND TAIL]\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--version"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const testing_support::ToolRun version = quarle("--version");
  EXPECT_EQ(version.status, 0);
  // The whole output must match, with at least two numbers in the version: "quarle 1.0" passes,
  // "quarle 1" does not.
  EXPECT_TRUE(std::regex_match(version.out, std::regex("quarle [0-9]+\\.[0-9]+(\\.[0-9]+)*\n"))) << version.out;
  EXPECT_EQ(version.err, "");
}

TEST_F(QuarleProgramTest, AnUnknownSwitchSaysItOpensTheConfigurationDialog) {
  // No script closes the dialog here, so --until is what bounds the run; only the message is
  // checked.
  const testing_support::ToolRun run =
      quarle("--headless --until 1000 --windir " + (scratch() / "windows").string() + " /x");
  EXPECT_EQ(run.err, "quarle: '/x' is neither /s (the saver) nor /c: opening the configuration dialog\n");
}

// The configuration dialog, closed by each of its two buttons' keys: the status is 1 either
// way, and only OK leaves settings behind.
TEST_F(QuarleProgramTest, TheConfigurationDialogEndsWithStatusOneEitherWay) {
  for (const char* key : {"Escape", "Return"}) {
    // Each key has its own Windows directory, so a control.ini found after Return cannot be
    // mistaken for one left by Escape.
    const auto windir = scratch() / key;
    // The script presses the key 100 ms into the run.
    const auto script = write_file(std::string(key) + ".txt", std::string("100 key ") + key + "\n");
    const testing_support::ToolRun run =
        quarle("--headless --windir " + windir.string() + " --script " + script.string() + " /c");
    // This is the TRUE that DoConfigureDialog returns after the dialog, passed on by WINMAIN as
    // the exit code.
    EXPECT_EQ(run.status, 1) << key;
    EXPECT_EQ(run.err, "") << key;
    EXPECT_EQ(std::filesystem::exists(windir / "control.ini"), std::string(key) == "Return") << key;
  }
}

// control.ini names its image without a directory: the saver finds it in the Windows
// directory, or beside the program, wherever it is started from.
TEST_F(QuarleProgramTest, ARelativeImageNameIsFoundWhereverTheSaverStarts) {
  const auto windir = scratch() / "windows";
  const auto program_dir = scratch() / "bin";
  std::filesystem::create_directories(program_dir);
  // Running a copy gives the test a program directory of its own, where an image can be placed
  // without touching the build's directory.
  std::filesystem::copy_file(QUARLE_PATH, program_dir / "quarle");
  write_file("windows/control.ini", "[ScreenSaver.Quarle]\nFileName=pic.bmp\n");
  const auto trace = scratch() / "trace.jsonl";
  const std::string args = "--headless --until 1000 --windir " + windir.string() + " --trace " + trace.string() + " /s";
  // The literal is split because a hex escape takes every hex digit after it: unsplit, the "ff"
  // would be read as part of \x96.
  const std::string open_failed =
      "Fehler beim \xC3\x96"
      "ffnen der Datei!";

  // A first run with no image in either place must fail to open it, which shows that the later
  // runs succeed because of the file placed for them.
  RunIn(scratch() / "elsewhere", QUARLE_PATH, args);
  EXPECT_NE(testing_support::ReadFileBytes(trace).find(open_failed), std::string::npos) << "no pic.bmp anywhere yet";

  const struct {
    const char* what;
    std::filesystem::path image;
    std::string program;
  } cases[] = {
      {"in the Windows directory", windir / "pic.bmp", QUARLE_PATH},
      {"beside the program", program_dir / "pic.bmp", (program_dir / "quarle").string()},
  };
  for (const auto& c : cases) {
    // Clears the first case's image, so that the second can be satisfied only by the file beside
    // the program. In the first round there is nothing to remove, which is no error.
    std::filesystem::remove(windir / "pic.bmp");
    // write_file takes a name relative to the scratch directory, so the full path is turned back
    // into one.
    write_file(std::filesystem::relative(c.image, scratch()).string(), testing_support::SolidImageBmp(40, 30));
    const testing_support::ToolRun run = RunIn(scratch() / "elsewhere", c.program, args);
    EXPECT_EQ(run.status, 124) << c.what << ": the image bounces until the time limit";
    EXPECT_EQ(run.err, "") << c.what;
    const std::string events = testing_support::ReadFileBytes(trace);
    EXPECT_EQ(events.find("\"ev\": \"box\""), std::string::npos) << c.what << ": " << events;
  }
}

// The trace's "end" line, and its last line, which must be the exit.
std::pair<std::string, std::string> EndAndExit(const std::string& events) {
  // The last line is found by its opening text, searching from before the final newline. For an
  // empty trace the subtraction wraps to a huge position, which rfind treats as the end, and the
  // result is npos.
  const std::size_t exit = events.rfind("{\"t\"", events.size() - 2);
  const std::size_t end = events.rfind("\"ev\": \"end\"");
  // With an event missing, the whole trace is returned in the second place, so that a failed
  // comparison prints it.
  if (exit == std::string::npos || end == std::string::npos) return {"", events};
  // When the end event is on the first line, rfind gives npos and adding 1 wraps to 0, the start
  // of the text.
  const std::size_t end_line = events.rfind('\n', end) + 1;
  return {events.substr(end_line, events.find('\n', end) + 1 - end_line), events.substr(exit)};
}

// A saver that nothing stops still ends, at the documented time, however long its timer
// would go on ticking; its script and snapshots can ask for a later end.
TEST_F(QuarleProgramTest, AHeadlessRunWithoutUntilEndsAtTheDefaultTime) {
  // The inner write_file runs first and returns the path of the image, so the settings name it
  // with its directory and no search is involved.
  write_file("windows/control.ini", "[ScreenSaver.Quarle]\nFileName=" +
                                        write_file("pic.bmp", testing_support::SolidImageBmp(40, 30)).string() + "\n");
  const auto trace = scratch() / "trace.jsonl";
  const std::string args = "--headless --windir " + (scratch() / "windows").string() + " --trace " + trace.string();
  const testing_support::ToolRun run = quarle(args + " /s");
  EXPECT_EQ(run.status, 124);
  EXPECT_EQ(EndAndExit(testing_support::ReadFileBytes(trace)),
            std::make_pair(std::string("{\"t\": 600000, \"ev\": \"end\", \"reason\": \"time limit\", \"code\": 124}\n"),
                           std::string("{\"t\": 600000, \"ev\": \"exit\", \"code\": 124}\n")));

  // Both times lie past the default end of 600000 ms. If that end still held, the run would stop
  // with 124 before the snapshot at 650000 and the move at 700000.
  write_file("script.txt", "700000 move 1 1\n");
  const testing_support::ToolRun scripted = quarle(args + " --script " + (scratch() / "script.txt").string() +
                                                   " --snapshot 650000:" + (scratch() / "late.bmp").string() + " /s");
  EXPECT_EQ(scripted.status, 0) << "the move ends the saver";
  EXPECT_TRUE(std::filesystem::exists(scratch() / "late.bmp"));
}

// SIGTERM, SIGINT and SIGHUP end a headless run as its own end would: with the trace's end
// and exit events, and 128 + the signal's number.
TEST_F(QuarleProgramTest, EndSignalsEndAHeadlessRunCleanly) {
  // A timer of 1 ms and no end before 10 minutes of virtual time: the run lasts long
  // enough in real time to be signalled while it runs.
  write_file("windows/control.ini", "[ScreenSaver.Quarle]\nSpeed=0\nFileName=" +
                                        write_file("pic.bmp", testing_support::SolidImageBmp(40, 30)).string() + "\n");
  const auto trace = scratch() / "trace.jsonl";
  // The first element names its type, which lets the plain braces after it convert to the same
  // pair.
  for (const auto& [signal, name] : {std::pair{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}}) {
    SCOPED_TRACE(name);
    // A trace left by the previous signal already holds a start event and would satisfy the wait
    // below before this run had begun.
    std::filesystem::remove(trace);
    // This local hides the fixture's quarle(), which returns only after the program has ended and
    // so leaves no chance to signal it.
    screen_test::ChildProcess quarle(
        QUARLE_PATH, {"--headless", "--windir", (scratch() / "windows").string(), "--trace", trace.string(), "/s"}, {},
        scratch() / "out.txt", scratch() / "err.txt");
    ASSERT_TRUE(quarle.started());
    // One deadline covers both the wait for the start and the wait for the exit, so a round waits
    // about 20 seconds at most.
    const auto deadline = screen_test::Clock::now() + std::chrono::seconds(20);
    ASSERT_TRUE(screen_test::WaitFor(deadline, [&] {
      return testing_support::ReadFileBytes(trace).find("\"ev\": \"start\"") != std::string::npos;
    }));
    quarle.send(signal);
    // For example, SIGTERM is 15 and gives 143, SIGINT is 2 and gives 130, and SIGHUP is 1 and
    // gives 129.
    EXPECT_EQ(quarle.wait_until(deadline), 128 + signal);
    const auto [end, exit] = EndAndExit(testing_support::ReadFileBytes(trace));
    // The time is left out of the comparison because the virtual clock's reading when the signal
    // arrives differs from run to run.
    EXPECT_NE(end.find("\"ev\": \"end\", \"reason\": \"signal " + std::string(name) +
                       "\", \"code\": " + std::to_string(128 + signal) + "}"),
              std::string::npos)
        << end;
    EXPECT_NE(exit.find("\"ev\": \"exit\", \"code\": " + std::to_string(128 + signal) + "}"), std::string::npos)
        << exit;
  }
}

// Quarle's own message comes first: SDL looking for a compositor once had libwayland write
// "XDG_RUNTIME_DIR is invalid or not set" above it.
TEST_F(QuarleProgramTest, WithoutADisplayTheSaverEndsAtOnceAndSaysWhyFirst) {
  const struct {
    const char* display;  // nullptr: not set
    bool runtime_dir;
    const char* described;
  } cases[] = {
      {nullptr, true, "DISPLAY is not set"},
      {":9999", true, "DISPLAY is ':9999'"},  // no X server there
      {nullptr, false, "DISPLAY is not set"},
      {":9999", false, "DISPLAY is ':9999'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.described) + (c.runtime_dir ? "" : ", no XDG_RUNTIME_DIR"));
    const std::string environment = std::string("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u DISPLAY") +
                                    (c.runtime_dir ? " XDG_RUNTIME_DIR=" + scratch().string() : " -u XDG_RUNTIME_DIR") +
                                    (c.display ? std::string(" DISPLAY=") + c.display : "") + " ";
    const testing_support::ToolRun run = testing_support::RunTool(
        environment + QUARLE_PATH, "--windir " + (scratch() / "windows").string() + " /s", scratch() / "stderr.txt");
    EXPECT_EQ(run.status, 1);
    // What follows may be the sanitizer build's report of libraries' leaks.
    const std::string expected = "quarle: found no display (" + std::string(c.described) +
                                 ", WAYLAND_DISPLAY is not set)\n(--headless runs without a display)\n";
    EXPECT_EQ(run.err.substr(0, expected.size()), expected);
  }
}

}  // namespace
