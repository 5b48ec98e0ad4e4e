// What the saver shows on an X screen, as the screen tests read it back: black with the
// test's one-coloured image on it, and nothing else.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tests/screen/x_client.h"

namespace screen_test {

// The image that the screen tests give the saver (testing_support::SolidImageBmp).
constexpr int kImageWidth = 40;
constexpr int kImageHeight = 30;

struct Box {
  int left = 0;
  int top = 0;
  int right = 0;  // exclusive
  int bottom = 0;
  bool operator==(const Box&) const = default;
};

// The saver's picture in `area` of the screen: where the image lies, when the area is black
// with the image on it and nothing else. The image is a rectangle of its colour, cut where
// it reaches past an edge, shown `scale` times its size.
std::optional<Box> SaverPicture(const ScreenImage& screen, const Box& area, double scale = 1);
// Every pixel of `area` is `colour`.
bool AllOf(const ScreenImage& screen, const Box& area, uint32_t colour);

std::string ReadText(const std::filesystem::path& file);
// A 24-bit BMP file as the headless host writes its snapshots; empty when the file is not one.
ScreenImage ReadSnapshot(const std::filesystem::path& file);

}  // namespace screen_test
