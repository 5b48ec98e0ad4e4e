// Every dialog and message box of the program, as a headless run shows it at scale 1 on a
// screen of 640 x 480, against its reviewed picture in tests/reference/: a change to the look
// is a change to a picture, seen in review. scripts/update-reference-pictures.sh makes the
// pictures again (QUARLE_UPDATE_REFERENCES=1); a picture that differs is kept for a look in
// the temporary folder's quarle-reference-differences/.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "platform/user_diagnostics.h"
#include "shell/scrnsave.h"
#include "tests/support/png_reader.h"
#include "tests/support/program_data.h"
#include "tests/support/saver_image.h"
#include "tests/support/test_environment.h"

namespace {

namespace fs = std::filesystem;

// The stored form of "quarle".
constexpr const char* kStoredQuarle = "w@$4@y";
// A folder of a fixed name, so that the open-file dialog shows the same path on every run.
const fs::path kPictureFolder = fs::temp_directory_path() / "quarle-reference-pictures" / "Bilder";

struct Scene {
  const char* name;  // the picture's file name in tests/reference/, without ".png"
  const char* tail;
  std::string settings;  // control.ini
  std::string script;
  int at_ms;  // when the picture is taken
};

std::string ImageSetting() { return "FileName=" + (kPictureFolder / "ball.bmp").string() + "\n"; }
std::string Protected() { return "[ScreenSaver.Quarle]\nPWProtected=1\n" + ImageSetting(); }
std::string WithPassword() { return Protected() + "[ScreenSaver]\nPassword=" + kStoredQuarle + "\n"; }

std::vector<Scene> Scenes() {
  const std::string image = "[ScreenSaver.Quarle]\n" + ImageSetting();
  return {
      {"configuration", "/c", "", "1000 key Escape", 100},
      {"configuration-help-box", "/c", "", "100 key F1\n1000 key Return\n1100 key Escape", 200},
      {"open-file", "/c", image, "100 key alt+I\n1000 key Escape\n1100 key Escape", 300},
      {"open-file-path-too-long-box", "/c", image,
       "100 key alt+I\n200 key alt+N\n210 type " + std::string(130, 'x') +
           "\n220 key Return\n1000 key Return\n1100 key Escape\n1200 key Escape",
       300},
      {"change-password-new", "/c", Protected(), "100 key alt+K\n200 type abcde\n1000 key Escape\n1100 key Escape",
       300},
      {"change-password-old", "/c", WithPassword(), "100 key alt+K\n1000 key Escape\n1100 key Escape", 300},
      {"change-password-wrong-old-box", "/c", WithPassword(),
       "100 key alt+K\n200 type falsch\n210 key Return\n1000 key Return\n1100 key Escape\n1200 key Escape", 300},
      {"change-password-differ-box", "/c", Protected(),
       "100 key alt+K\n200 type abc\n210 key Tab\n220 type abd\n230 key Return\n1000 key Return\n1100 key "
       "Escape\n1200 key Escape",
       300},
      {"saver-no-image-box", "/s", "", "1000 key Return\n1100 key Escape", 100},
      {"saver-library-warning-box", "/s", "[ScreenSaver.Quarle]\nFileName=" + (kPictureFolder / "kurz.bmp").string(),
       "1000 key Return\n1100 key Return\n1200 key Escape", 100},
      {"saver-not-an-image-box", "/s", "[ScreenSaver.Quarle]\nFileName=" + (kPictureFolder / "kurz.bmp").string(),
       "100 key Return\n1000 key Return\n1100 key Escape", 200},
      {"password-prompt", "/s", WithPassword(), "100 key A\n1000 key Escape\n1100 key Escape", 300},
      {"password-wrong-notice", "/s", WithPassword(),
       "100 key A\n200 type falsch\n210 key Return\n1000 key Return\n1100 key Escape\n1200 key Escape", 300},
  };
}

// The picture folder's name is fixed, so the scenes, each run as a process of its own and
// often side by side, take turns with it: each holds this lock from laying it out to its end.
class PictureFolderTurn {
 public:
  PictureFolderTurn() : lock_(open((kPictureFolder.parent_path().string() + ".lock").c_str(), O_RDWR | O_CREAT, 0600)) {
    if (lock_ >= 0) flock(lock_, LOCK_EX);
  }
  ~PictureFolderTurn() {
    if (lock_ >= 0) close(lock_);
  }
  PictureFolderTurn(const PictureFolderTurn&) = delete;
  PictureFolderTurn& operator=(const PictureFolderTurn&) = delete;
  bool held() const { return lock_ >= 0; }

 private:
  int lock_;
};

class ReferencePictureTest : public testing_support::PlatformTest, public testing::WithParamInterface<Scene> {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(turn_.held()) << "cannot take the picture folder's lock";
    fs::remove_all(kPictureFolder);
    fs::create_directories(kPictureFolder / "Urlaub");
    std::ofstream(kPictureFolder / "ball.bmp", std::ios::binary) << testing_support::SolidImageBmp(100, 80);
    std::ofstream(kPictureFolder / "kurz.bmp") << "kurz\n";  // too short for a file header
  }

  // The run of the scene, and its picture.
  fs::path Shoot(const Scene& scene) {
    const fs::path windir = scratch() / "windir";
    fs::create_directories(windir);
    std::ofstream(windir / "control.ini") << scene.settings;
    const fs::path script = write_file("input.txt", scene.script + "\n");
    const fs::path shot = scratch() / (std::string(scene.name) + ".png");
    const std::vector<std::string> args{"--headless",
                                        "--windir",
                                        windir.string(),
                                        "--script",
                                        script.string(),
                                        "--snapshot",
                                        std::to_string(scene.at_ms) + ":" + shot.string(),
                                        "--until",
                                        "5000",
                                        scene.tail};
    testing_support::ResetProgramData();
    platform::ResetUserState();
    std::ostringstream out, err;
    app::RunQuarle(args, WINMAIN, out, err);
    EXPECT_EQ(err.str(), "");
    return shot;
  }

  PictureFolderTurn turn_;
};

std::vector<uint8_t> Bytes(const fs::path& file) {
  const std::string bytes = testing_support::ReadFileBytes(file);
  return {bytes.begin(), bytes.end()};
}

TEST_P(ReferencePictureTest, TheSceneLooksAsItsReviewedPicture) {
  const Scene& scene = GetParam();
  const fs::path shot = Shoot(scene);
  ASSERT_TRUE(fs::exists(shot)) << "no picture was taken";
  const fs::path reference = fs::path(QUARLE_SOURCE_DIR) / "tests" / "reference" / (std::string(scene.name) + ".png");
  if (std::getenv("QUARLE_UPDATE_REFERENCES") != nullptr) {
    fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
    return;
  }
  ASSERT_TRUE(fs::exists(reference)) << reference << " is missing: scripts/update-reference-pictures.sh makes it";
  const auto seen = testing_support::ReadRgbPng(Bytes(shot));
  const auto wanted = testing_support::ReadRgbPng(Bytes(reference));
  ASSERT_EQ(seen.width, wanted.width);
  ASSERT_EQ(seen.height, wanted.height);
  int differing = 0, left = seen.width, top = seen.height, right = -1, bottom = -1;
  for (int y = 0; y < seen.height; ++y)
    for (int x = 0; x < seen.width; ++x) {
      const std::size_t at = 3 * (static_cast<std::size_t>(y) * seen.width + x);
      if (seen.rgb.compare(at, 3, wanted.rgb, at, 3) == 0) continue;
      ++differing;
      left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
    }
  if (differing == 0) return;
  const fs::path kept = fs::temp_directory_path() / "quarle-reference-differences" / shot.filename();
  fs::create_directories(kept.parent_path());
  fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
  ADD_FAILURE() << differing << " pixels differ from " << reference << ", within " << left << "," << top << " to "
                << right << "," << bottom << "; the picture seen is " << kept;
}

INSTANTIATE_TEST_SUITE_P(EveryDialogAndBox, ReferencePictureTest, testing::ValuesIn(Scenes()),
                         [](const testing::TestParamInfo<Scene>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
