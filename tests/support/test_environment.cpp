/*
 * Gives each test built on the fixture a host, a scratch directory and a 640 x 480 screen of its
 * own, and afterwards checks that nothing the test made is still alive. SetUp counts global blocks
 * and GDI objects as its last step and TearDown compares with those counts, so what the setup
 * itself allocates is no leak; windows, timers, window DCs, procedure instances, hooks and carets
 * must be back at zero. The installed host and the trace clock both point into the fixture object,
 * so TearDown takes them back before that object dies.
 */
#include "tests/support/test_environment.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/display_mode.h"
#include "platform/gdi_diagnostics.h"
#include "platform/memory_diagnostics.h"
#include "platform/profile_overrides.h"
#include "platform/screen.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"
#include "platform/user_diagnostics.h"
#include "platform/windows_directory.h"
#include "shell/module_image.h"
#include "shell/scrnsave.h"

namespace testing_support {
namespace {

// The position in this table is also the index into gdi_objects_at_start_, whose size of 6 stands
// in the header: a new kind needs both changed.
constexpr std::array<std::pair<platform::GdiKind, const char*>, 6> kGdiKinds{{
    {platform::GdiKind::dc, "DC"},
    {platform::GdiKind::palette, "palette"},
    {platform::GdiKind::brush, "brush"},
    {platform::GdiKind::pen, "pen"},
    {platform::GdiKind::bitmap, "bitmap"},
    {platform::GdiKind::font, "font"},
}};

}  // namespace

// Splits the comma-separated list in its order. "a,b" and "a,b," both give two names, while "a,,b"
// gives an empty one in the middle.
std::vector<std::string> SansStrikeFiles() {
  std::vector<std::string> files;
  std::istringstream list(QUARLE_SANS_STRIKES);
  for (std::string file; std::getline(list, file, ',');) files.push_back(file);
  return files;
}

void PlatformTest::SetUp() {
  host::Install(&host_);
  // Boxes are records here, answered OK; a test that looks at a box on the screen shows them.
  host_.answer_message_boxes(host::HeadlessHost::AnswerOk);
  // The lambda holds this fixture's address, so the clock must be replaced before the fixture is
  // destroyed; TearDown does so.
  platform::trace::SetClock([this] { return host_.now_ms(); });
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps test programs that run at the same time apart, suite and test name the
  // tests within one.
  std::string name = "quarle-test-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
  // Names of parameterised tests contain slashes, as in "Sizes/ScreenTest"; left in, they would
  // turn the name into nested directories.
  std::replace(name.begin(), name.end(), '/', '_');
  scratch_ = std::filesystem::temp_directory_path() / name;
  // A process with the same id may have left this directory behind when it was killed before its
  // TearDown.
  std::filesystem::remove_all(scratch_);
  std::filesystem::create_directories(scratch_);
  platform::SetWindowsDirectory(scratch_ / "windows");
  platform::CreateScreen(640, 480);  // the default size, whatever size the suite before made
  platform::ResetUserState();
  InvalidateRect(0, nullptr, TRUE);  // every test starts on the desktop in its colour
  // Pictures of text must not depend on the fonts that happen to be installed.
  platform::PinFontFiles(platform::FontFamily::sans, QUARLE_SANS_FONT, QUARLE_SANS_BOLD_FONT);
  platform::PinBitmapFontFiles(platform::FontFamily::sans, SansStrikeFiles());
  hMainInstance = platform::LoadModuleImage(QuarleModuleImage());
  // The counts come after the screen is made and the module loaded. A step that allocates and is
  // added below them would be reported as a leak of every test.
  global_blocks_at_start_ = platform::LiveGlobalBlocks();
  for (std::size_t i = 0; i < kGdiKinds.size(); ++i)
    gdi_objects_at_start_[i] = platform::LiveGdiObjects(kGdiKinds[i].first);
}

void PlatformTest::TearDown() {
  // All checks here are EXPECT, not ASSERT: an ASSERT would return at the first leak and leave
  // screen, host and settings as they are for the next test.
  EXPECT_EQ(platform::LiveWindowCount(), 0u) << "a window leaked";
  EXPECT_EQ(platform::LiveTimerCount(), 0u) << "a timer leaked";
  EXPECT_EQ(platform::LiveWindowDCCount(), 0u) << "a window DC was not released";
  EXPECT_EQ(platform::LiveProcInstanceCount(), 0u) << "a procedure instance was not freed";
  EXPECT_EQ(platform::LiveHookCount(), 0u) << "a message filter was not removed";
  EXPECT_EQ(platform::LiveCaretCount(), 0u) << "a caret was not destroyed";
  // Back to the default screen for whatever runs next, tests that start elsewhere among them.
  platform::SetDisplayMode(platform::DisplayModes().front());
  // The same three calls as in SetUp, made before the GDI objects are compared, so that both
  // counts are taken with a fresh screen of the same size.
  platform::CreateScreen(640, 480);
  platform::ResetUserState();
  InvalidateRect(0, nullptr, TRUE);
  EXPECT_EQ(platform::LiveGlobalBlocks(), global_blocks_at_start_) << "a global block leaked";
  for (std::size_t i = 0; i < kGdiKinds.size(); ++i)
    EXPECT_EQ(platform::LiveGdiObjects(kGdiKinds[i].first), gdi_objects_at_start_[i])
        << "a GDI " << kGdiKinds[i].second << " leaked";
  platform::SetGlobalSlack(0);
  platform::ResetGlobalMemoryLimit();
  platform::SetGlobalMemoryBudget(UINT64_MAX);
  platform::SetWindowsDirectory({});
  platform::ClearProfileOverrides();
  platform::trace::SetClock({});
  host::Install(nullptr);
  std::filesystem::remove_all(scratch_);
}

std::vector<Box> PlatformTest::boxes() const {
  std::vector<Box> result;
  // The host's records are in UTF-8; caption and text are converted, the style is taken over as it
  // is.
  for (const auto& box : host_.message_boxes())
    result.push_back({platform::Utf8ToCp1252(box.caption), platform::Utf8ToCp1252(box.text), box.style});
  return result;
}

std::vector<std::string> PlatformTest::box_texts() const {
  std::vector<std::string> texts;
  for (const auto& box : boxes()) texts.push_back(box.text);
  return texts;
}

std::filesystem::path PlatformTest::write_file(const std::string& name, const std::string& bytes) const {
  const auto path = scratch_ / name;
  // `name` may hold directories, as in "sub/a.bmp"; they are made first, since opening a stream
  // creates none.
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before its path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string, just as an empty file does; a caller
  // that must tell them apart has to check for itself.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> FileNamesIn(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  // A directory iterator promises no order, so without the sort a comparison with a fixed list
  // could fail by chance.
  std::sort(names.begin(), names.end());
  return names;
}

std::filesystem::path CorpusFile(const std::string& relative) {
  return std::filesystem::path(QUARLE_CORPUS_DIR) / relative;
}

}  // namespace testing_support
