// The screen lent in an SDL window's own pixels, as the window changes its size: SDL makes
// those pixels anew each time, and the screen must move with them and keep what was drawn.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/sdl/sdl_presenter.h"

namespace host {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

class SdlSurfacePresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("", 0, 0, kWidth, kHeight, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    presenter_ = OpenSurfacePresenter(window_);
    ASSERT_TRUE(presenter_) << SDL_GetError();
  }
  void TearDown() override {
    presenter_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The window takes a new size, as a window manager may give it; the platform then asks
  // for its screen's memory, as it does each time it draws.
  uint32_t* ResizeAndAskForTheScreen(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    presenter_->window_resized();
    return presenter_->screen_memory(kWidth, kHeight, ScreenPlacement(kWidth, kHeight, width, height, false));
  }
  void* WindowPixels() const { return SDL_GetWindowSurface(window_)->pixels; }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlPresenter> presenter_;
};

std::vector<uint32_t> Contents(const uint32_t* screen) { return {screen, screen + kWidth * kHeight}; }

TEST_F(SdlSurfacePresenterTest, TheScreenMovesWithTheWindowsPixelsAndBackIntoThemAtItsSize) {
  uint32_t* screen =
      presenter_->screen_memory(kWidth, kHeight, ScreenPlacement(kWidth, kHeight, kWidth, kHeight, false));
  ASSERT_EQ(screen, WindowPixels()) << "a window of the screen's size lends its pixels";
  std::vector<uint32_t> drawn(kWidth * kHeight);
  for (std::size_t i = 0; i < drawn.size(); ++i) drawn[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  std::copy(drawn.begin(), drawn.end(), screen);

  screen = ResizeAndAskForTheScreen(kWidth + 16, kHeight + 12);
  ASSERT_NE(screen, nullptr);
  EXPECT_NE(screen, WindowPixels()) << "the larger window's pixels do not fit the screen's rows";
  EXPECT_EQ(Contents(screen), drawn) << "moved out of the window's pixels";
  drawn[7] = screen[7] = 0x123456;  // drawn while away from the window

  screen = ResizeAndAskForTheScreen(kWidth, kHeight);
  EXPECT_EQ(screen, WindowPixels()) << "back in the window's pixels, so nothing copies them each tick";
  EXPECT_EQ(Contents(screen), drawn) << "moved back";

  screen = ResizeAndAskForTheScreen(kWidth, kHeight + 1);
  EXPECT_EQ(Contents(screen), drawn) << "moved out again";
}

}  // namespace
}  // namespace host
