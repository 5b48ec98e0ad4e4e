// The saver window from its creation to its destruction: what it loads, what it tells the
// user, what a tick draws, and that everything it took is given back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/gdi_diagnostics.h"
#include "platform/memory_diagnostics.h"
#include "platform/module_image.h"
#include "platform/screen.h"
#include "platform/user_diagnostics.h"
#include "saver/motion.h"
#include "saver/saver_window.h"
#include "saver/settings.h"
#include "shell/scrnsave.h"
#include "shell/skeleton.h"
#include "tests/support/child_process.h"
#include "tests/support/dib_messages.h"
#include "tests/support/drop_queue.h"
#include "tests/support/program_data.h"
#include "tests/support/saver_image.h"
#include "tests/support/test_environment.h"

namespace {

namespace dib_text = testing_support::dib_text;

using testing_support::kImageColour;

const std::string kNoBitmap =
    "Bitte, w\xE4hlen Sie zun\xE4"
    "chst ein Bitmap aus!";
const std::string kNotABitmap = "Die ausgew\xE4hlte Datei ist keine g\xFCltige Bild-Datei!";

class SaverWindowTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    testing_support::ResetProgramData();
    platform::CreateScreen(640, 480);
    LoadString(hMainInstance, IDS_APPNAME, szAppName, sizeof szAppName);
    windows_ = platform::LiveWindowCount();
    palettes_ = platform::LiveGdiObjects(platform::GdiKind::palette);
    dcs_ = platform::LiveGdiObjects(platform::GdiKind::dc);
    resources_ = platform::LoadedResourceCount();
  }

  void TearDown() override {
    if (IsWindow(hMainWindow)) DestroyWindow(hMainWindow);
    testing_support::DropQueuedMessages();
    UnregisterClass("WindowsScreenSaverClass", hMainInstance);
    PlatformTest::TearDown();
  }

  void Set(const char* key, const char* value) {
    ASSERT_TRUE(WritePrivateProfileString(szAppName, key, value, "control.ini"));
  }

  void UseImage(const std::string& bytes) { Set("FileName", write_file("image.bmp", bytes).string().c_str()); }

  HWND Create() {
    EXPECT_TRUE(AppInit(hMainInstance, 0, SW_SHOWNORMAL, const_cast<LPSTR>("/s")));
    return hMainWindow;
  }

  void ExpectEverythingReleased() {
    EXPECT_EQ(platform::LiveWindowCount(), windows_);
    EXPECT_EQ(platform::LiveTimerCount(), 0u);
    EXPECT_EQ(platform::LiveWindowDCCount(), 0u);
    EXPECT_EQ(platform::LiveGdiObjects(platform::GdiKind::palette), palettes_);
    EXPECT_EQ(platform::LiveGdiObjects(platform::GdiKind::dc), dcs_);
    EXPECT_EQ(platform::LoadedResourceCount(), resources_);
  }

  static uint32_t Pixel(int x, int y) { return platform::ScreenPixels()[y * 640 + x]; }

  std::size_t windows_ = 0, palettes_ = 0, dcs_ = 0, resources_ = 0;
};

TEST_F(SaverWindowTest, CreationLoadsImagePaletteAndSoundAndStartsTheTimer) {
  UseImage(testing_support::SolidImageBmp(100, 80));
  const HWND hWnd = Create();
  ASSERT_NE(hWnd, 0);
  EXPECT_TRUE(boxes().empty());
  EXPECT_NE(hbmImage, 0);
  EXPECT_NE(hPal, 0);
  EXPECT_NE(hresWave, 0);
  EXPECT_NE(lpWave, nullptr);
  EXPECT_EQ(wTimer, ID_TIMER);
  EXPECT_EQ(platform::LiveTimerCount(), 1u);
  EXPECT_EQ(xPos, -110);
  EXPECT_EQ(yPos, 0);

  DestroyWindow(hWnd);
  EXPECT_EQ(hbmImage, 0);
  EXPECT_EQ(lpWave, nullptr);
  ExpectEverythingReleased();
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 0);
}

TEST_F(SaverWindowTest, WithoutFileNameTellsTheUserAndStaysBlackWithoutTimer) {
  const HWND hWnd = Create();
  ASSERT_NE(hWnd, 0);
  ASSERT_EQ(host_.message_boxes().size(), 1u);
  EXPECT_EQ(host_.message_boxes()[0].owner, "WindowsScreenSaverClass");
  EXPECT_EQ(boxes()[0].caption, "Info");
  EXPECT_EQ(boxes()[0].text, kNoBitmap);
  EXPECT_EQ(boxes()[0].style, MB_OK);
  EXPECT_EQ(wTimer, 0);
  EXPECT_EQ(platform::LiveTimerCount(), 0u);
  EXPECT_TRUE(IsWindowVisible(hWnd));
  DestroyWindow(hWnd);
  ExpectEverythingReleased();
}

TEST_F(SaverWindowTest, FilesThatAreNoImagesLeaveTheWindowIdle) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> boxes;
  } cases[] = {
      {"a text file", "Dies ist kein Bild.\n", {kNotABitmap}},
      // Accepted as a BMP file, refused by the reader: its boxes, then the palette's.
      {"16 bits per pixel",
       [] {
         testing_support::BmpFile bmp;
         bmp.info.biBitCount = 16;
         bmp.bits = std::string(4, '\0');
         return bmp.bytes();
       }(),
       {dib_text::kUnknownFormat, dib_text::kReadBMP, dib_text::kNoPaletteDIB}},
      // Sizes that the motion's 16-bit coordinates cannot hold, refused before their bits
      // take memory: a file of 62 bytes would otherwise ask for gigabytes.
      {"32768 pixels wide",
       testing_support::SolidImageBmp(32768, 1),
       {dib_text::kUnknownFormat, dib_text::kReadBMP, dib_text::kNoPaletteDIB}},
      {"32768 pixels high",
       testing_support::SolidImageBmp(1, 32768),
       {dib_text::kUnknownFormat, dib_text::kReadBMP, dib_text::kNoPaletteDIB}},
      {"60000 x 60000 in 62 bytes",
       [] {
         testing_support::BmpFile bmp;
         bmp.info = {40, 60000, 60000, 1, 1, BI_RGB, 0, 0, 0, 2, 0};
         bmp.colors = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
         return bmp.bytes();
       }(),
       {dib_text::kUnknownFormat, dib_text::kReadBMP, dib_text::kNoPaletteDIB}},
  };
  platform::SetGlobalMemoryLimit(64 << 20);
  for (const auto& c : cases) {
    host_.clear_message_boxes();
    testing_support::ResetProgramData();
    LoadString(hMainInstance, IDS_APPNAME, szAppName, sizeof szAppName);
    UseImage(c.bytes);
    const HWND hWnd = Create();
    ASSERT_NE(hWnd, 0) << c.what;
    EXPECT_EQ(box_texts(), c.boxes) << c.what;
    EXPECT_EQ(hbmImage, 0) << c.what;
    EXPECT_EQ(wTimer, 0) << c.what;
    DestroyWindow(hWnd);
    testing_support::DropQueuedMessages();
    UnregisterClass("WindowsScreenSaverClass", hMainInstance);
    ExpectEverythingReleased();
  }
}

// The largest image the saver can place still loads and moves.
TEST_F(SaverWindowTest, AnImageOf32767PixelsEitherWayStillMoves) {
  UseImage(testing_support::SolidImageBmp(32767, 2));
  const HWND hWnd = Create();
  EXPECT_TRUE(boxes().empty());
  ASSERT_NE(hbmImage, 0);
  EXPECT_EQ(wTimer, ID_TIMER);
  testing_support::DropQueuedMessages();
  SendMessage(hWnd, WM_TIMER, ID_TIMER, 0);
  EXPECT_EQ(Pixel(0, 3), kImageColour);
}

// A FIFO, a device or a directory as "FileName" is refused as a file that cannot be
// opened, at once: a FIFO without a writer would otherwise hold the saver in open() for
// ever, a black screen that nothing dismisses. Each runs in a child that must end.
TEST_F(SaverWindowTest, AFileNameThatIsNoRegularFileIsRefusedWithoutWaiting) {
  const std::string fifo = (scratch() / "pipe.bmp").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& name : {fifo, std::string("/dev/zero"), scratch().string()}) {
    Set("FileName", name.c_str());
    const int status = testing_support::RunInChild(
        [&] {
          const HWND hWnd = Create();
          const bool idle = hWnd != 0 && hbmImage == 0 && wTimer == 0;
          return idle && box_texts() == std::vector<std::string>{dib_text::kOpenFile, kNotABitmap} ? 0 : 1;
        },
        std::chrono::seconds(10));
    EXPECT_EQ(status, 0) << name;
  }
}

TEST_F(SaverWindowTest, ATickOfAnyTimerDrawsTheImageAndBlanksWhereItWas) {
  UseImage(testing_support::SolidImageBmp(100, 80));
  Set("xPosition", "0");
  const HWND hWnd = Create();
  testing_support::DropQueuedMessages();
  SendMessage(hWnd, WM_TIMER, 1234, 0);
  EXPECT_EQ(xPos, 5);
  EXPECT_EQ(yPos, 3);
  EXPECT_EQ(Pixel(5, 3), kImageColour);
  EXPECT_EQ(Pixel(104, 82), kImageColour);
  EXPECT_EQ(Pixel(4, 3), 0u);
  EXPECT_EQ(Pixel(5, 2), 0u);
  EXPECT_EQ(Pixel(105, 83), 0u);

  SendMessage(hWnd, WM_TIMER, ID_TIMER, 0);  // to (10, 9)
  EXPECT_EQ(Pixel(10, 9), kImageColour);
  EXPECT_EQ(Pixel(9, 40), 0u);  // the first strip, left of the new image
  EXPECT_EQ(Pixel(50, 8), 0u);  // the second strip, above it
  EXPECT_EQ(Pixel(109, 88), kImageColour);
  EXPECT_EQ(platform::LiveWindowDCCount(), 0u);
}

// Moving left, and starting again from the right edge, leave parts of the old place that
// the two strips do not cover: those are blanked as well, around the image just drawn.
TEST_F(SaverWindowTest, WhatTheStripsMissIsBlankedToo) {
  UseImage(testing_support::SolidImageBmp(100, 80));
  Set("Gravity", "0");
  Set("xPosition", "100");
  Set("xVelocity", "65531");  // -5
  HWND hWnd = Create();
  testing_support::DropQueuedMessages();
  SendMessage(hWnd, WM_TIMER, ID_TIMER, 0);
  SendMessage(hWnd, WM_TIMER, ID_TIMER, 0);  // from (95, 0) to (90, 0)
  EXPECT_EQ(Pixel(90, 10), kImageColour);
  EXPECT_EQ(Pixel(189, 79), kImageColour);
  EXPECT_EQ(Pixel(190, 10), 0u);
  EXPECT_EQ(Pixel(194, 79), 0u);
  DestroyWindow(hWnd);
  testing_support::DropQueuedMessages();
  UnregisterClass("WindowsScreenSaverClass", hMainInstance);

  Set("xPosition", "65426");  // -110
  Set("xVelocity", "747");
  hWnd = Create();
  testing_support::DropQueuedMessages();
  SendMessage(hWnd, WM_TIMER, ID_TIMER, 0);  // to (637, 0): three columns show
  ASSERT_EQ(Pixel(638, 10), kImageColour);
  SendMessage(hWnd, WM_TIMER, ID_TIMER, 0);  // 1384 is past the edge: back to the start
  EXPECT_EQ(xPos, -110);
  EXPECT_EQ(Pixel(637, 0), 0u);
  EXPECT_EQ(Pixel(639, 79), 0u);
}

TEST_F(SaverWindowTest, EraseBackgroundPaintsBlackAndReturnsZero) {
  const HWND hWnd = Create();
  testing_support::DropQueuedMessages();
  const HDC hDC = GetDC(hWnd);
  const RECT rc{0, 0, 640, 480};
  FillRect(hDC, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ASSERT_NE(Pixel(320, 240), 0u);
  EXPECT_EQ(SendMessage(hWnd, WM_ERASEBKGND, hDC, 0), 0);
  ReleaseDC(hWnd, hDC);
  EXPECT_EQ(Pixel(0, 0), 0u);
  EXPECT_EQ(Pixel(320, 240), 0u);
  EXPECT_EQ(Pixel(639, 479), 0u);
}

TEST_F(SaverWindowTest, TheBounceSoundStopsBeforeTheWindowGoes) {
  UseImage(testing_support::SolidImageBmp(100, 80));
  Set("yPosition", "398");  // the first tick takes the bottom to 481
  const HWND hWnd = Create();
  testing_support::DropQueuedMessages();
  SendMessage(hWnd, WM_TIMER, ID_TIMER, 0);
  ASSERT_EQ(host_.sound_calls().size(), 1u);
  EXPECT_TRUE(host_.sound_calls()[0].play);
  EXPECT_EQ(host_.sound_calls()[0].sound.samples.size(), 9594u);
  DestroyWindow(hWnd);
  ASSERT_EQ(host_.sound_calls().size(), 2u);
  EXPECT_FALSE(host_.sound_calls()[1].play);
  ExpectEverythingReleased();
}

TEST_F(SaverWindowTest, WithSoundOffTheBounceIsSilent) {
  UseImage(testing_support::SolidImageBmp(100, 80));
  Set("yPosition", "398");
  Set("Sound", "0");
  const HWND hWnd = Create();
  testing_support::DropQueuedMessages();
  SendMessage(hWnd, WM_TIMER, ID_TIMER, 0);
  EXPECT_EQ(bBottom, 1);
  for (const auto& call : host_.sound_calls()) EXPECT_FALSE(call.play);
}

}  // namespace
