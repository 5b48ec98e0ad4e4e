// The binary form of dialog templates: a template written out byte by byte reads as what it
// says, writing gives the same bytes, and broken or oversized templates are refused.
#include <gtest/gtest.h>

#include "user/dialog_template.h"
#include "win16/user.h"

namespace {

using platform::dialog::DialogTemplate;
using platform::dialog::ItemTemplate;
using platform::dialog::ReadDialogTemplate;
using platform::dialog::WriteDialogTemplate;

// Style 0x80C800C0 with two items, menu 7 by number, a class of its own, caption "Hi", font 8
// "Helv"; a button by class byte and an icon static whose text is resource 100, with two
// bytes of creation data; then a control of a class given by name.
// clang-format off
const std::vector<uint8_t> kTemplate{
    0xC0, 0x00, 0xC8, 0x80,  // style
    3,                       // items
    93, 0, 55, 0, 174, 0, 79, 0,  // x, y, cx, cy
    0xFF, 7, 0,              // menu 7
    'M', 'y', 0,             // class
    'H', 'i', 0,             // caption
    8, 0, 'H', 'e', 'l', 'v', 0,
    // item 1: a push button
    4, 0, 59, 0, 40, 0, 14, 0, 1, 0, 0x01, 0x00, 0x01, 0x50, 0x80, 'O', 'K', 0, 0,
    // item 2: an icon static, text by number, creation data
    3, 0, 3, 0, 32, 0, 32, 0, 0x6C, 0, 0x03, 0x00, 0x00, 0x50, 0x82, 0xFF, 100, 0, 2, 0xAB, 0xCD,
    // item 3: a class by name, id 0xFFFF
    1, 0, 2, 0, 3, 0, 4, 0, 0xFF, 0xFF, 0, 0, 0, 0x50, 'c', 'p', 'A', 'r', 'r', 'o', 'w', 0, 0, 0,
};
// clang-format on

DialogTemplate Expected() {
  DialogTemplate dialog;
  dialog.style = 0x80C800C0;
  dialog.x = 93;
  dialog.y = 55;
  dialog.cx = 174;
  dialog.cy = 79;
  dialog.menu = {"", 7};
  dialog.class_name = "My";
  dialog.caption = "Hi";
  dialog.point_size = 8;
  dialog.face_name = "Helv";
  dialog.items = {
      ItemTemplate{4, 59, 40, 14, 1, 0x50010001, "button", {"OK", std::nullopt}, {}},
      ItemTemplate{3, 3, 32, 32, 108, 0x50000003, "static", {"", 100}, {0xAB, 0xCD}},
      ItemTemplate{1, 2, 3, 4, 0xFFFF, 0x50000000, "cpArrow", {"", std::nullopt}, {}},
  };
  return dialog;
}

TEST(DialogTemplateTest, ReadsTheBinaryFormAndWritesItBack) {
  const std::optional<DialogTemplate> read = ReadDialogTemplate(kTemplate);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, Expected());
  EXPECT_EQ(WriteDialogTemplate(Expected()), kTemplate);
}

TEST(DialogTemplateTest, WithoutSetFontThereIsNoFontAndSignedPositionsSurvive) {
  DialogTemplate dialog;
  dialog.style = WS_POPUP;
  dialog.x = -20;
  dialog.caption = "Ohne Schrift";
  dialog.point_size = 8;  // not written without DS_SETFONT
  dialog.face_name = "Helv";
  const std::vector<uint8_t> bytes = WriteDialogTemplate(dialog).value();
  EXPECT_EQ(bytes.size(), 4u + 1 + 8 + 1 + 1 + 13);
  const DialogTemplate read = ReadDialogTemplate(bytes).value();
  EXPECT_EQ(read.x, -20);
  EXPECT_EQ(read.point_size, 0);
  EXPECT_EQ(read.face_name, "");
  EXPECT_EQ(read.caption, "Ohne Schrift");
}

TEST(DialogTemplateTest, EveryShortenedTemplateIsRefused) {
  for (std::size_t size = 0; size < kTemplate.size(); ++size)
    EXPECT_FALSE(ReadDialogTemplate({kTemplate.data(), size})) << size << " bytes";
}

TEST(DialogTemplateTest, AnUnknownClassByteIsRefused) {
  std::vector<uint8_t> bytes = kTemplate;
  bytes[std::find(bytes.begin(), bytes.end(), 0x82) - bytes.begin()] = 0x86;
  EXPECT_FALSE(ReadDialogTemplate(bytes));
}

TEST(DialogTemplateTest, WhatTheFormCannotHoldIsNotWritten) {
  DialogTemplate many;
  many.items.resize(256, ItemTemplate{0, 0, 1, 1, 1, 0, "button", {}, {}});
  EXPECT_FALSE(WriteDialogTemplate(many)) << "256 items";
  many.items.resize(255);
  EXPECT_TRUE(WriteDialogTemplate(many)) << "255 items";
  DialogTemplate data;
  data.items.push_back(ItemTemplate{0, 0, 1, 1, 1, 0, "button", {}, std::vector<BYTE>(256, 1)});
  EXPECT_FALSE(WriteDialogTemplate(data)) << "256 bytes of creation data";
  DialogTemplate high_name;
  high_name.items.push_back(ItemTemplate{0, 0, 1, 1, 1, 0, "\xC4rger", {}, {}});
  EXPECT_FALSE(WriteDialogTemplate(high_name)) << "a class name that would read as a class byte";
}

TEST(DialogTemplateTest, PredefinedClassesAreKnownWithoutRegardToCase) {
  EXPECT_EQ(platform::dialog::PredefinedClassByte("Button"), 0x80);
  EXPECT_EQ(platform::dialog::PredefinedClassByte("COMBOBOX"), 0x85);
  EXPECT_EQ(platform::dialog::PredefinedClassByte("buttons"), 0);
  EXPECT_EQ(platform::dialog::PredefinedClassByte("cpArrow"), 0);
}

}  // namespace
