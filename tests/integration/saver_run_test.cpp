// The whole program in saver mode on the headless host: command line in; trace, snapshots
// and exit status out.
#include <gtest/gtest.h>

#include <malloc.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "platform/gdi_diagnostics.h"
#include "platform/memory_diagnostics.h"
#include "platform/user_diagnostics.h"
#include "shell/scrnsave.h"
#include "tests/support/program_data.h"
#include "tests/support/saver_image.h"
#include "tests/support/test_environment.h"

namespace {

using testing_support::kImageColour;

constexpr int kTick = 50;  // the default timer interval, in ms

// One line of the trace, with its fields as JSON text.
struct TraceEvent {
  int64_t t = 0;
  std::string ev;
  std::string line;

  // Gives the first match as it stands in the JSON: a string keeps its quotes and escapes, so
  // callers compare with the quotes included, and other values run to the next comma or brace. A
  // missing name gives an empty string. The name goes into the pattern as it is and must hold no
  // special characters of a regex.
  std::string field(const std::string& name) const {
    const std::regex pattern("\"" + name + "\": (\"(?:[^\"\\\\]|\\\\.)*\"|[^,}]+)");
    std::smatch match;
    if (!std::regex_search(line, match, pattern)) return {};
    return match[1].str();
  }
};

// A snapshot as written: a bottom-up 24-bit BMP.
struct Picture {
  int width = 0;
  int height = 0;
  std::string bytes;

  // The 54 bytes skipped are the two BMP headers. Each row is padded to a multiple of 4, so 3
  // pixels take 12 bytes, and the bottom row is stored first, so y = 0 is the last one. Blue,
  // green and red come back as 0xRRGGBB. x and y must lie within the picture.
  uint32_t pixel(int x, int y) const {
    const int row = (width * 3 + 3) & ~3;
    const auto* p =
        reinterpret_cast<const uint8_t*>(bytes.data()) + 54 + static_cast<std::size_t>(height - 1 - y) * row + x * 3;
    return p[0] | (p[1] << 8) | (p[2] << 16);
  }

  // The smallest rectangle holding every pixel of the image's colour; empty when none.
  RECT imageBounds() const {
    return bounds([](uint32_t colour) { return colour == kImageColour; });
  }

  // The smallest rectangle holding every pixel that `wanted` takes; empty when none.
  template <typename Wanted>
  RECT bounds(Wanted wanted) const {
    // Starts inside out, so the first pixel taken sets all four sides, and a rectangle still
    // inside out at the end means that none was. right and bottom lie one past the last pixel,
    // which makes right - left the width.
    RECT rc{SHRT_MAX, SHRT_MAX, SHRT_MIN, SHRT_MIN};
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (!wanted(pixel(x, y))) continue;
        rc.left = std::min<int16_t>(rc.left, x);
        rc.top = std::min<int16_t>(rc.top, y);
        rc.right = std::max<int16_t>(rc.right, x + 1);
        rc.bottom = std::max<int16_t>(rc.bottom, y + 1);
      }
    }
    return rc.left > rc.right ? RECT{0, 0, 0, 0} : rc;
  }

  bool allBlack() const {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (pixel(x, y) != 0) return false;
    return true;
  }
};

// The image of `width` x `height` at (x, y), as much of it as the 640 x 480 screen shows.
RECT Visible(int x, int y, int width, int height) {
  // An image of 100 x 80 at (-30, 408) gives (0, 408, 70, 480): 30 columns are cut off on the left
  // and 8 rows at the bottom. At (-105, 3) its right side is -5, so nothing shows and the result
  // is the same empty rectangle that imageBounds() gives.
  const RECT rc{static_cast<int16_t>(std::max(x, 0)), static_cast<int16_t>(std::max(y, 0)),
                static_cast<int16_t>(std::min(x + width, 640)), static_cast<int16_t>(std::min(y + height, 480))};
  return rc.left < rc.right && rc.top < rc.bottom ? rc : RECT{0, 0, 0, 0};
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const RECT& rc) {
  return "(" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " + std::to_string(rc.right) + ", " +
         std::to_string(rc.bottom) + ")";
}

class SaverRunTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    windir_ = scratch() / "windir";
    std::filesystem::create_directories(windir_);
  }

  // Forgets the settings, input, snapshots and trace of the last run.
  void Forget() {
    settings_.clear();
    shared_.clear();
    script_.clear();
    options_.clear();
    std::vector<TraceEvent>().swap(trace_);
  }

  // A line of the program's control.ini section.
  void Set(const std::string& key, const std::string& value) { settings_ += key + "=" + value + "\n"; }

  // A line of the [ScreenSaver] section, which every saver shares (the password).
  void SetShared(const std::string& key, const std::string& value) { shared_ += key + "=" + value + "\n"; }

  void UseImage(const std::string& bytes) { Set("FileName", write_file("image.bmp", bytes).string()); }

  void Script(const std::string& line) { script_ += line + "\n"; }

  void AddOptions(std::initializer_list<std::string> options) { options_.insert(options_.end(), options); }

  // Orders the snapshot but does not take it, so it has to come before Run(), and the file can be
  // read after that.
  std::filesystem::path SnapshotAt(int64_t ms) {
    const auto file = scratch() / ("at-" + std::to_string(ms) + ".bmp");
    options_.push_back("--snapshot");
    options_.push_back(std::to_string(ms) + ":" + file.string());
    return file;
  }

  // Runs "quarle --headless ... /s" in this process and gives its exit status. The runs
  // end with input, so that the saver closes itself; the time limit only guards the test.
  int Run(int64_t until_ms) {
    std::ofstream(windir_ / "control.ini") << "[ScreenSaver.Quarle]\n"
                                           << settings_ << (shared_.empty() ? "" : "[ScreenSaver]\n" + shared_);
    const auto script = write_file("input.txt", script_);
    const auto trace = scratch() / "trace.jsonl";
    std::vector<std::string> args{"--headless",    "--windir",     windir_.string(),
                                  "--trace",       trace.string(), "--script",
                                  script.string(), "--until",      std::to_string(until_ms)};
    args.insert(args.end(), options_.begin(), options_.end());
    args.push_back("/s");

    testing_support::ResetProgramData();
    platform::ResetUserState();
    std::ostringstream out, err;
    const int status = app::RunQuarle(args, WINMAIN, out, err);
    EXPECT_EQ(err.str(), "");
    ReadTrace(trace);
    return status;
  }

  std::vector<TraceEvent> Events(const std::string& ev) const {
    std::vector<TraceEvent> events;
    for (const auto& event : trace_)
      if (event.ev == ev) events.push_back(event);
    return events;
  }

  std::vector<int64_t> SoundPlays() const {
    std::vector<int64_t> times;
    for (const auto& event : Events("sound"))
      if (event.field("op") == "\"play\"") times.push_back(event.t);
    return times;
  }

  // A file too short for the headers leaves width and height at 0. The two stand at offsets 18 and
  // 22 with 4 bytes each, which memcpy reads without regard to alignment.
  static Picture ReadPicture(const std::filesystem::path& file) {
    Picture picture;
    picture.bytes = testing_support::ReadFileBytes(file);
    if (picture.bytes.size() < 54) return picture;
    std::memcpy(&picture.width, picture.bytes.data() + 18, 4);
    std::memcpy(&picture.height, picture.bytes.data() + 22, 4);
    return picture;
  }

  // x and y are the corner of the whole image and may lie off the screen; Visible() cuts the
  // rectangle to what can be seen.
  void ExpectImageAt(const std::filesystem::path& file, int x, int y, int width = 100, int height = 80) {
    const RECT bounds = ReadPicture(file).imageBounds();
    const RECT expected = Visible(x, y, width, height);
    EXPECT_TRUE(SameRect(bounds, expected))
        << file.filename() << ": the image covers " << Describe(bounds) << ", not " << Describe(expected);
  }

  int64_t ExitTime() const {
    const auto exits = Events("exit");
    return exits.empty() ? -1 : exits.back().t;
  }

 private:
  void ReadTrace(const std::filesystem::path& file) {
    trace_.clear();
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      TraceEvent event;
      event.line = line;
      event.t = std::stoll(event.field("t"));
      event.ev = event.field("ev");
      // Takes off the quotes that field() leaves on, so that Events() can be asked for the bare
      // word.
      event.ev = event.ev.substr(1, event.ev.size() - 2);
      trace_.push_back(event);
    }
  }

  std::filesystem::path windir_;
  std::string settings_;
  std::string shared_;
  std::string script_;
  std::vector<std::string> options_;
  std::vector<TraceEvent> trace_;
};

// At tick n the image is at x = -110 + 5n and, until the bounce, y = 3 * (1 + ... + n): 360 at
// tick 15 and 408 at tick 16, where its lower edge, 488, is past 480. It then rests for ten ticks,
// and tick 27 lifts it by 45, the 48 of the last fall less 3. Escape comes at 1400 ms, after tick
// 27 at 1350.
TEST_F(SaverRunTest, TheImageFallsBouncesPausesAndRisesOnTime) {
  UseImage(testing_support::SolidImageBmp(100, 80));
  const auto tick1 = SnapshotAt(1 * kTick);
  const auto tick15 = SnapshotAt(15 * kTick);
  const auto tick16 = SnapshotAt(16 * kTick);
  const auto tick26 = SnapshotAt(26 * kTick);
  const auto tick27 = SnapshotAt(27 * kTick);
  Script("1400 key Escape");
  EXPECT_EQ(Run(5000), 0);

  EXPECT_TRUE(ReadPicture(tick1).allBlack());  // at (-105, 3): still left of the screen
  ExpectImageAt(tick15, -35, 360);
  ExpectImageAt(tick16, -30, 408);  // the bounce, reaching below the bottom edge
  ExpectImageAt(tick26, -30, 408);  // the last pause tick
  ExpectImageAt(tick27, -25, 363);  // rising again
  EXPECT_EQ(SoundPlays(), std::vector<int64_t>{16 * kTick});
  const auto plays = Events("sound");
  ASSERT_FALSE(plays.empty());
  EXPECT_EQ(plays[0].field("bytes"), "9594");
}

TEST_F(SaverRunTest, WithoutPauseItBouncesAtTheWorkedTicksAndStartsAgain) {
  UseImage(testing_support::SolidImageBmp(100, 80));
  Set("Pause at bottom", "0");
  const auto tick149 = SnapshotAt(149 * kTick);
  const auto tick150 = SnapshotAt(150 * kTick);
  const auto tick152 = SnapshotAt(152 * kTick);
  Script("7700 key Escape");
  EXPECT_EQ(Run(10000), 0);

  // The gaps are 31, 29, 27, 25 and 23 ticks. The first flight starts upwards with 45 a tick and
  // loses 3 each tick, so the 31 steps from 45 up to 45 down add up to 0, back at the bounce
  // height. Each bounce starts 3 slower, which makes the next flight two ticks shorter. The last
  // sound comes at tick 151, when the image is already past the right edge.
  const std::vector<int64_t> bounces{16 * kTick, 47 * kTick, 76 * kTick, 103 * kTick, 128 * kTick, 151 * kTick};
  EXPECT_EQ(SoundPlays(), bounces);
  const RECT edge = ReadPicture(tick149).imageBounds();  // x = 635: 5 columns still show
  EXPECT_EQ(edge.left, 635);
  EXPECT_EQ(edge.right, 640);
  EXPECT_EQ(edge.bottom - edge.top, 80);
  EXPECT_TRUE(ReadPicture(tick150).allBlack());  // x = 640: gone, and nothing left behind
  EXPECT_TRUE(ReadPicture(tick152).allBlack());  // at (-105, 3) after the restart
}

TEST_F(SaverRunTest, SettingsOnTheCommandLineStandInForControlIniForThatRunAlone) {
  // control.ini names an image that is not there, and another motion.
  const std::string missing = (scratch() / "missing.bmp").string();
  Set("FileName", missing);
  Set("Speed", "1000");
  Set("xPosition", "0");
  Set("yPosition", "300");
  Set("xVelocity", "1");
  Set("Gravity", "0");
  Set("Sound", "1");
  Set("Pause at bottom", "0");
  // Has to list the same keys in the same order as the Set() calls above, for it is compared with
  // control.ini byte for byte at the end.
  const std::string file = "[ScreenSaver.Quarle]\nFileName=" + missing +
                           "\nSpeed=1000\nxPosition=0\nyPosition=300\nxVelocity=1\nGravity=0\nSound=1\n"
                           "Pause at bottom=0\n";
  const auto image = write_file("command-line.bmp", testing_support::SolidImageBmp(100, 80));
  AddOptions({"--image", image.string(), "--speed", "100", "--x", "20", "--y", "30", "--velocity", "10", "--gravity",
              "5", "--no-sound", "--pause"});
  // With --speed 100, tick n comes at 100 * n ms, at x = 20 + 10n and y = 30 + 5 * (1 + ... + n):
  // tick 2 gives (40, 45) and tick 12 gives (140, 420). Ten ticks of rest end at 2200 ms, and tick
  // 23 rises by 60 - 5 = 55 to 365.
  const auto tick1 = SnapshotAt(100);
  const auto tick2 = SnapshotAt(200);
  const auto tick12 = SnapshotAt(1200);  // the bounce at y = 30 + 5 * (1 + ... + 12)
  const auto tick20 = SnapshotAt(2000);  // paused
  const auto tick23 = SnapshotAt(2300);  // rising again
  Script("2500 key Escape");
  EXPECT_EQ(Run(5000), 0);

  ExpectImageAt(tick1, 30, 35);
  ExpectImageAt(tick2, 40, 45);
  ExpectImageAt(tick12, 140, 420);
  ExpectImageAt(tick20, 140, 420);
  ExpectImageAt(tick23, 150, 365);
  EXPECT_EQ(SoundPlays(), std::vector<int64_t>{});
  EXPECT_TRUE(Events("profile").empty());
  EXPECT_EQ(testing_support::ReadFileBytes(scratch() / "windir" / "control.ini"), file) << "the file was changed";
}

TEST_F(SaverRunTest, WithoutAnImageTheUserIsToldAndTheScreenStaysBlackUntilAKey) {
  Script("500 key Return");
  Script("1000 key A");
  const auto box = SnapshotAt(400);
  const auto black = SnapshotAt(900);
  EXPECT_EQ(Run(5000), 0);

  // The box stands in the middle of the screen, dark text on white, until Return closes it.
  const Picture shown = ReadPicture(box);
  const RECT drawn = shown.bounds([](uint32_t colour) { return colour != 0; });
  EXPECT_GT(drawn.right - drawn.left, 200) << Describe(drawn);
  EXPECT_GT(drawn.bottom - drawn.top, 40) << Describe(drawn);
  // left + right is 640 for a centred box; an odd width cannot be centred exactly and gives 639 or
  // 641, hence the 1.
  EXPECT_LE(std::abs(drawn.left + drawn.right - 640), 1) << "centred across: " << Describe(drawn);
  EXPECT_LE(std::abs(drawn.top + drawn.bottom - 480), 1) << "centred down: " << Describe(drawn);
  // Its caption bar on top in the active caption's colour, then white with dark letters.
  const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
  // A COLORREF has red in its lowest byte and pixel() has it in the highest, so the bytes are put
  // together anew.
  EXPECT_EQ(shown.pixel(drawn.left + 40, drawn.top + 5),
            static_cast<uint32_t>(GetRValue(caption) << 16 | GetGValue(caption) << 8 | GetBValue(caption)));
  EXPECT_EQ(shown.pixel(drawn.left + 6, drawn.top + 30), 0xFFFFFFu) << "the box's background";
  int letters = 0;
  for (int y = drawn.top + 25; y < drawn.top + 50; ++y)
    for (int x = drawn.left + 6; x < drawn.right - 6; ++x) letters += shown.pixel(x, y) == 0 ? 1 : 0;
  EXPECT_GT(letters, 100) << "the text's letters";
  const auto dialogs = Events("dialog");
  const auto ends = Events("enddialog");
  ASSERT_EQ(dialogs.size(), 1u);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(dialogs[0].field("id"), "null") << "a template of its own, made at run time";
  EXPECT_EQ(ends[0].t, 500);
  EXPECT_EQ(ends[0].field("result"), "1") << "IDOK";

  const auto boxes = Events("box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].field("text"),
            "\"Bitte, w\xC3\xA4hlen Sie zun\xC3\xA4"
            "chst ein Bitmap aus!\"");
  EXPECT_EQ(boxes[0].field("caption"), "\"Info\"");
  EXPECT_EQ(boxes[0].field("owner"), "\"WindowsScreenSaverClass\"");
  EXPECT_EQ(boxes[0].field("style"), "0");
  EXPECT_TRUE(ReadPicture(black).allBlack());
  // The Return at 500 ms went to the box and did not end the saver as well.
  EXPECT_EQ(ExitTime(), 1000);
}

// Another program takes the keyboard while the notice is up and gives it back: the notice,
// which has the keyboard again, shows its caption active again before any key.
TEST_F(SaverRunTest, TheNoticeShowsAnActiveCaptionWhenTheKeyboardComesBack) {
  Script("100 deactivate");
  Script("300 activate");
  Script("500 key Return");
  Script("1000 key A");
  const auto away = SnapshotAt(200);
  const auto back = SnapshotAt(400);
  EXPECT_EQ(Run(5000), 0);
  const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
  const auto active = static_cast<uint32_t>(GetRValue(caption) << 16 | GetGValue(caption) << 8 | GetBValue(caption));
  const auto captioned = [&](const std::filesystem::path& file) {
    const Picture shown = ReadPicture(file);
    const RECT drawn = shown.bounds([](uint32_t colour) { return colour != 0; });
    return shown.pixel(drawn.left + 40, drawn.top + 5) == active;
  };
  EXPECT_FALSE(captioned(away)) << "inactive while another program has the keyboard";
  EXPECT_TRUE(captioned(back));
  EXPECT_EQ(Events("enddialog").at(0).t, 500) << "Return still closes it";
}

TEST_F(SaverRunTest, ATextFileIsNoImage) {
  Set("FileName", write_file("notes.txt", "Dies ist kein Bild.\n").string());
  Script("50 key Return");
  Script("100 click left");
  EXPECT_EQ(Run(5000), 0);
  const auto boxes = Events("box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].field("text"), "\"Die ausgew\xC3\xA4hlte Datei ist keine g\xC3\xBCltige Bild-Datei!\"");
  EXPECT_EQ(ExitTime(), 100);
}

// Each run also tells in its trace why the saver was asked to close.
TEST_F(SaverRunTest, InputThatEndsTheSaver) {
  // The cursor starts at the centre, (320, 240), where the appearing window records it.
  const struct {
    const char* what;
    std::vector<std::string> script;
    int64_t ends_at;     // -1: still running when a key ends it at 900 ms
    const char* reason;  // the trace's "debug" line
  } cases[] = {
      {"3 pixels", {"100 move 322 241"}, -1, "key 0x1B"},
      {"3 then 4 pixels", {"100 move 322 241", "200 move 322 242"}, 200, "movement from 320,240 to 322,242"},
      {"1 pixel at a time",
       {"100 move 321 240", "200 move 322 240", "300 move 323 240", "400 move 324 240"},
       400,
       "movement from 320,240 to 324,240"},
      {"a key", {"100 key Space"}, 100, "key 0x20"},
      {"a typed character", {"100 type x"}, 100, "key 0x58"},
      {"a typed character without a key of its own", {"100 type \xC3\xA4"}, 100, "key 0xE7"},
      {"alt and a key", {"100 key alt+Tab"}, 100, "system key 0x12"},
      {"a button", {"100 click right"}, 100, "right button"},
      {"lost activation without a movement", {"100 deactivate"}, -1, "key 0x1B"},
      {"lost activation after a movement", {"100 move 322 241", "200 deactivate"}, -1, "key 0x1B"},
  };
  for (const auto& c : cases) {
    Forget();
    UseImage(testing_support::SolidImageBmp(100, 80));
    for (const auto& line : c.script) Script(line);
    Script("900 key Escape");
    EXPECT_EQ(Run(5000), 0) << c.what;
    EXPECT_EQ(ExitTime(), c.ends_at < 0 ? 900 : c.ends_at) << c.what;
    const auto reasons = Events("debug");
    ASSERT_EQ(reasons.size(), 1u) << c.what;
    EXPECT_EQ(reasons[0].field("text"), "\"close request: " + std::string(c.reason) + "\"") << c.what;
  }
}

// The trace records the input the platform gets, but of what is typed at the password
// prompt only that keys went down and up.
TEST_F(SaverRunTest, TheTraceKeepsNoKeyOrCharacterOfThePassword) {
  UseImage(testing_support::SolidImageBmp(100, 80));
  Set("PWProtected", "1");
  SetShared("Password", "w@$4@y");  // QUARLE, scrambled
  Script("100 move 322 241");       // 3 pixels: no close request
  Script("200 key Space");
  Script("300 type quarle");
  Script("400 key Return");
  EXPECT_EQ(Run(5000), 0);
  EXPECT_EQ(ExitTime(), 400) << "the right password ended it";
  const auto inputs = Events("input");
  ASSERT_FALSE(inputs.empty());
  EXPECT_EQ(inputs[0].field("kind"), "\"move\"");
  EXPECT_NE(inputs[0].line.find("\"at\": [322, 241]"), std::string::npos) << inputs[0].line;
  EXPECT_EQ(inputs[1].field("key"), "32") << "the key that woke the saver, before the prompt";
  int hidden_downs = 0;
  for (std::size_t i = 2; i < inputs.size(); ++i) {
    EXPECT_EQ(inputs[i].field("key"), "\"hidden\"") << inputs[i].line;
    EXPECT_NE(inputs[i].field("kind"), "\"character\"") << inputs[i].line;
    if (inputs[i].field("kind") == "\"key_down\"") ++hidden_downs;
  }
  EXPECT_EQ(hidden_downs, 7) << "six letters and Return, each a key that went down";
  for (const auto& event : Events("debug")) EXPECT_EQ(event.line.find("0x51"), std::string::npos) << event.line;
}

TEST_F(SaverRunTest, ALongRunLeaksNothing) {
  // Counted first because other objects may be alive in the process; each run has to come back to
  // this number, not to 0.
  const std::size_t objects_before = platform::LiveGdiObjects(platform::GdiKind::dc) +
                                     platform::LiveGdiObjects(platform::GdiKind::palette) +
                                     platform::LiveGdiObjects(platform::GdiKind::brush);
  auto run_and_measure = [&](int64_t ticks) {
    Forget();
    UseImage(testing_support::SolidImageBmp(100, 80));
    // Half a tick after the last one, so the key does not fall on a tick: a run of 1000 ticks ends
    // at 50025 ms.
    Script(std::to_string(ticks * kTick + kTick / 2) + " key Escape");
    EXPECT_EQ(Run(ticks * kTick + 1000), 0);
    EXPECT_EQ(platform::LiveWindowCount(), 0u);
    EXPECT_EQ(platform::LiveTimerCount(), 0u);
    EXPECT_EQ(platform::LiveGdiObjects(platform::GdiKind::dc) + platform::LiveGdiObjects(platform::GdiKind::palette) +
                  platform::LiveGdiObjects(platform::GdiKind::brush),
              objects_before);
    Forget();
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;  // in use from the heap and in mapped blocks
  };
  // The short run goes first and so also pays for whatever is allocated once and kept. The long
  // one has 199000 ticks more: a leak of a single byte a tick would add 199000 bytes, far above
  // the 4096 allowed.
  const std::size_t short_run = run_and_measure(1000);
  const std::size_t long_run = run_and_measure(200000);
  EXPECT_LE(long_run, short_run + 4096) << "heap in use after the runs";
}

}  // namespace
