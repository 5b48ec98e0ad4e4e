// Message boxes: named to the host and in the trace, answered unseen by a host that answers
// them, otherwise shown as modal dialogs that the keyboard answers, sized to their text,
// centred, taking the input from their owner or their whole task, and leaving nothing behind.
#include <algorithm>
#include <functional>

#include "host/input_events.h"
#include "platform/screen.h"
#include "platform/trace.h"
#include "tests/support/live_objects.h"
#include "tests/user/user_test_support.h"

namespace testing_support {
namespace {

using MessageBoxTest = UserTest;

// The byte E4 in the text comes out in the trace as the UTF-8 pair C3 A4. A box without an owner
// reaches the host as an empty name but stands in the trace as null. Style 48 is
// MB_ICONEXCLAMATION (0x30) with MB_OK (0).
TEST_F(MessageBoxTest, OwnerIsNamedByItsClass) {
  const HWND owner = Create(WS_POPUP, 0, 0, 10, 10);
  const auto trace_file = scratch() / "trace.jsonl";
  // The trace is compared byte for byte, so the owner is created before it opens and destroyed
  // after it closes.
  ASSERT_TRUE(platform::trace::Open(trace_file));
  EXPECT_EQ(MessageBox(owner, "Bitte, w\xE4hlen Sie", "Info", MB_OK), IDOK);
  EXPECT_EQ(MessageBox(0, "Ohne", "Info", MB_ICONEXCLAMATION), IDOK);
  platform::trace::Close();
  ASSERT_EQ(host_.message_boxes().size(), 2u);
  EXPECT_EQ(host_.message_boxes()[0].owner, "Recorder");
  EXPECT_EQ(host_.message_boxes()[1].owner, "");
  EXPECT_EQ(ReadFileBytes(trace_file),
            "{\"t\": 0, \"ev\": \"box\", \"owner\": \"Recorder\", \"caption\": \"Info\", \"text\": \"Bitte, "
            "w\xC3\xA4hlen Sie\", "
            "\"style\": 0}\n"
            "{\"t\": 0, \"ev\": \"box\", \"owner\": null, \"caption\": \"Info\", \"text\": \"Ohne\", \"style\": 48}\n");
  DestroyWindow(owner);
}

// MessageBox does not return until the box is answered, so a test queues its keys with Press first
// and then calls Show. Whatever it wants to know of the open box it reads in the `look` it hands
// to Show, since the box is gone once Show returns.
class ShownMessageBoxTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    host_.show_message_boxes();
  }
  void TearDown() override {
    // The hook goes before the base class tears down, and only if Show put it in; a test that
    // fails before its first Show has nothing to remove.
    if (hooked_) UnhookWindowsHook(WH_MSGFILTER, reinterpret_cast<FARPROC>(LookAtBox));
    UserTest::TearDown();
  }

  // A key as the keyboard gives it, a letter's with its character, with Alt held around it
  // when `alt`.
  void Press(WPARAM key, uint64_t at_ms, bool alt = false) {
    // Alt goes down first and comes up last, so that the key between them arrives as a system key.
    // All the events bear the same time and keep the order in which they are queued.
    if (alt) Input(at_ms, Key(VK_MENU, true));
    Input(at_ms, Key(key, true));
    // The virtual key codes of letters are their capitals, so 'N' gives the character "n". Return,
    // Escape, Tab and F4 lie outside 'A' to 'Z' and come without a character.
    if (key >= 'A' && key <= 'Z')
      Input(at_ms, host::CharacterEvent(std::string(1, static_cast<char>(key - 'A' + 'a'))));
    Input(at_ms, Key(key, false));
    if (alt) Input(at_ms, Key(VK_MENU, false));
  }

  // Shows the box; `look`, when given, sees it before its first key arrives. Checks that the
  // box leaves nothing behind.
  INT Show(HWND owner, const char* text, UINT style, std::function<void(HWND box)> look = {}) {
    look_ = std::move(look);
    // Zero arms the hook for the coming box; LookAtBox stores the window it finds here and then
    // leaves later keys alone.
    box_ = 0;
    // The hook is put in once per test, and before the objects are counted, so that it cannot pass
    // for something the box left behind.
    if (!hooked_) SetWindowsHook(WH_MSGFILTER, reinterpret_cast<FARPROC>(LookAtBox));
    hooked_ = true;
    const LiveObjects before;
    const INT answer = MessageBox(owner, text, "Frage", style);
    EXPECT_EQ(LiveObjects{}.GrownSince(before), "") << "what the box left behind";
    // When no key arrives, box_ is still 0, which is no window either, so this holds for a box
    // that nobody answered.
    EXPECT_FALSE(IsWindow(box_));
    return answer;
  }

  // The box's own modal loop passes its messages here before it handles them. The first key down
  // is the moment to look: the box is up and the key has not answered it yet. Returning 0 lets the
  // dialog go on to handle the key.
  static DWORD LookAtBox(INT code, WPARAM, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && box_ == 0 && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)) {
      // A key is addressed to the window with the focus. For a button the parent is the box; a
      // window without a parent is taken as the box itself. box_ is set before look_ runs, so with
      // Tab and then Return only the Tab leads to a look.
      box_ = GetParent(msg->hwnd) != 0 ? GetParent(msg->hwnd) : msg->hwnd;
      if (look_) look_(box_);
    }
    return 0;
  }

  static RECT RectOf(HWND hwnd) {
    RECT rect;
    GetWindowRect(hwnd, &rect);
    return rect;
  }

  // The buttons' texts, left to right.
  static std::vector<std::string> ButtonTexts(HWND box) {
    std::vector<std::pair<int, std::string>> buttons;
    // The standard button ids run without a gap from IDOK (1) to IDNO (7); those the box lacks are
    // skipped.
    for (INT id = IDOK; id <= IDNO; ++id) {
      const HWND button = GetDlgItem(box, id);
      if (button == 0) continue;
      char text[32];
      GetWindowText(button, text, sizeof text);
      buttons.emplace_back(RectOf(button).left, text);
    }
    // Sorting by the left edge gives the order on the screen, which the ids do not: Cancel is 2
    // and Retry is 4, yet Retry stands first in a Retry, Cancel box.
    std::sort(buttons.begin(), buttons.end());
    std::vector<std::string> texts;
    for (const auto& button : buttons) texts.push_back(button.second);
    return texts;
  }

  // These must agree with the ids the box gives its text and icon, as GetDlgItem finds them by
  // these.
  static constexpr INT kTextId = -1;
  static constexpr INT kIconId = -2;

  // Static, because the hook procedure is a plain function without a fixture object. The function
  // usually refers to locals of the test, so it is meant to run just while Show does.
  static inline std::function<void(HWND)> look_;
  static inline HWND box_ = 0;
  bool hooked_ = false;
};

TEST_F(ShownMessageBoxTest, EachStyleHasItsButtonsAndTheKeysAnswerIt) {
  struct Keys {
    WPARAM key;
    bool alt = false;
  };
  const struct {
    const char* what;
    UINT style;
    std::vector<std::string> buttons;
    std::vector<Keys> keys;
    INT answer;
  } cases[] = {
      {"OK by Return", MB_OK, {"OK"}, {{VK_RETURN}}, IDOK},
      {"OK by Escape", MB_OK, {"OK"}, {{VK_ESCAPE}}, IDOK},
      {"OK, Cancel by Escape", MB_OKCANCEL, {"OK", "Abbrechen"}, {{VK_ESCAPE}}, IDCANCEL},
      {"OK, Cancel: Tab to Cancel", MB_OKCANCEL, {"OK", "Abbrechen"}, {{VK_TAB}, {VK_RETURN}}, IDCANCEL},
      {"the second the default", MB_OKCANCEL | MB_DEFBUTTON2, {"OK", "Abbrechen"}, {{VK_RETURN}}, IDCANCEL},
      {"Yes, No: Escape does nothing", MB_YESNO, {"&Ja", "&Nein"}, {{VK_ESCAPE}, {VK_RETURN}}, IDYES},
      {"Yes, No by its letter", MB_YESNO, {"&Ja", "&Nein"}, {{'N'}}, IDNO},
      {"Yes, No, Cancel with Alt", MB_YESNOCANCEL, {"&Ja", "&Nein", "Abbrechen"}, {{'N', true}}, IDNO},
      {"Yes, No, Cancel by Escape",
       MB_YESNOCANCEL | MB_DEFBUTTON3,
       {"&Ja", "&Nein", "Abbrechen"},
       {{VK_ESCAPE}},
       IDCANCEL},
      {"Retry, Cancel", MB_RETRYCANCEL, {"&Wiederholen", "Abbrechen"}, {{'W'}}, IDRETRY},
      {"Abort, Retry, Ignore: the third",
       MB_ABORTRETRYIGNORE | MB_DEFBUTTON3,
       {"&Abbrechen", "&Wiederholen", "&Ignorieren"},
       {{VK_ESCAPE}, {VK_RETURN}},
       IDIGNORE},
      {"Abort, Retry, Ignore by letter",
       MB_ABORTRETRYIGNORE,
       {"&Abbrechen", "&Wiederholen", "&Ignorieren"},
       {{'A'}},
       IDABORT},
      {"a default that is none is the first",
       MB_RETRYCANCEL | MB_DEFBUTTON3,
       {"&Wiederholen", "Abbrechen"},
       {{VK_RETURN}},
       IDRETRY},
      {"a type that is none is OK", 0x0007, {"OK"}, {{VK_RETURN}}, IDOK},
      {"closed by Alt+F4: Cancel", MB_RETRYCANCEL, {"&Wiederholen", "Abbrechen"}, {{VK_F4, true}}, IDCANCEL},
      {"no Cancel: Alt+F4 does nothing",
       MB_YESNO | MB_DEFBUTTON2,
       {"&Ja", "&Nein"},
       {{VK_F4, true}, {VK_RETURN}},
       IDNO},
  };
  uint64_t at = 1;
  for (const auto& c : cases) {
    // All the keys of a case are queued before the box exists; its modal loop then takes them one
    // after another.
    for (const Keys& keys : c.keys) Press(keys.key, at, keys.alt);
    std::vector<std::string> buttons;
    bool closable = false;
    EXPECT_EQ(Show(0, "Weiter?", c.style,
                   [&](HWND box) {
                     buttons = ButtonTexts(box);
                     const HMENU menu = GetSystemMenu(box, FALSE);
                     // EnableMenuItem gives the former state, so greying Close and putting it back
                     // at once reads that state without changing what Alt+F4 does afterwards.
                     const BOOL former = EnableMenuItem(menu, SC_CLOSE, MF_GRAYED);
                     EnableMenuItem(menu, SC_CLOSE, static_cast<UINT>(former));
                     closable = (former & MF_GRAYED) == 0;
                   }),
              c.answer)
        << c.what;
    EXPECT_EQ(buttons, c.buttons) << c.what;
    // The match is exact: Cancel is "Abbrechen", while Abort is "&Abbrechen" and does not count.
    // An Abort, Retry, Ignore box is therefore expected to have its Close greyed, like Yes, No.
    const bool cancels = std::find(c.buttons.begin(), c.buttons.end(), "Abbrechen") != c.buttons.end();
    EXPECT_EQ(closable, cancels || c.buttons == std::vector<std::string>{"OK"})
        << c.what << ": the system menu's Close";
    // The clock runs on from box to box, so the next keys must lie after the time the last one
    // ended at.
    at = host_.now_ms() + 1;
  }
}

TEST_F(ShownMessageBoxTest, TheBoxIsSizedToItsTextAndCentredWithItsIconLeftOfTheText) {
  const std::string short_text = "Kurz.";
  std::string long_text;
  // Sixty numbered words make 410 characters, too many for one line of the box.
  for (int i = 0; i < 60; ++i) long_text += "Wort" + std::to_string(i) + " ";
  RECT short_box{};
  RECT long_box{};
  RECT icon{};
  RECT text{};
  Press(VK_RETURN, 1);
  Show(0, short_text.c_str(), MB_OK, [&](HWND box) { short_box = RectOf(box); });
  Press(VK_RETURN, host_.now_ms() + 1);
  Show(0, long_text.c_str(), MB_OK | MB_ICONQUESTION, [&](HWND box) {
    long_box = RectOf(box);
    icon = RectOf(GetDlgItem(box, kIconId));
    text = RectOf(GetDlgItem(box, kTextId));
  });
  for (const RECT& box : {short_box, long_box}) {
    // A centred box has left + right equal to the screen's width. An odd remainder costs one
    // pixel: a box 101 wide on 640 runs from 269 to 370, which adds up to 639.
    EXPECT_LE(std::abs(box.left + box.right - platform::ScreenWidth()), 1) << "centred across";
    EXPECT_LE(std::abs(box.top + box.bottom - platform::ScreenHeight()), 1) << "centred down";
  }
  EXPECT_LT(short_box.right - short_box.left, 200) << "a short text, a narrow box";
  EXPECT_LT(short_box.bottom - short_box.top, long_box.bottom - long_box.top);
  // On a screen 640 wide this allows 400 pixels and 4 to spare.
  EXPECT_LE(text.right - text.left, platform::ScreenWidth() * 5 / 8 + 4) << "a long text is broken into lines";
  EXPECT_GT(text.bottom - text.top, 3 * 13) << "several lines";
  EXPECT_EQ(icon.right - icon.left, 32);
  EXPECT_EQ(icon.bottom - icon.top, 32);
  EXPECT_LE(icon.right, text.left) << "the icon stands left of the text";
}

TEST_F(ShownMessageBoxTest, TheBoxShowsItsIconAndTextOnTheScreen) {
  Press(VK_RETURN, 1);
  RECT icon{};
  RECT text{};
  std::vector<uint32_t> pixels;
  Show(0, "Achtung!", MB_OK | MB_ICONEXCLAMATION, [&](HWND box) {
    // The hook runs while paints may still be pending. UpdateWindow does them at once, for the box
    // and separately for its two controls, which have update regions of their own.
    UpdateWindow(box);
    icon = RectOf(GetDlgItem(box, kIconId));
    text = RectOf(GetDlgItem(box, kTextId));
    UpdateWindow(GetDlgItem(box, kIconId));
    UpdateWindow(GetDlgItem(box, kTextId));
    const uint32_t* screen = platform::ScreenPixels();
    // A copy is needed, since the box has left the screen by the time the pixels are examined.
    pixels.assign(screen, screen + platform::ScreenWidth() * platform::ScreenHeight());
  });
  const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * platform::ScreenWidth() + x]; };
  // Empty pixels mean that the look never ran; going on would index outside the vector.
  ASSERT_FALSE(pixels.empty());
  // The warning triangle: yellow inside, its black rim at the base, its mark black.
  EXPECT_EQ(at(icon.left + 10, icon.top + 26), 0xFFFF00u);
  EXPECT_EQ(at(icon.left + 10, icon.top + 29), 0x000000u);
  EXPECT_EQ(at(icon.left + 15, icon.top + 16), 0x000000u);
  EXPECT_EQ(at(icon.left + 0, icon.top + 0), at(icon.left - 1, icon.top)) << "the box's background around it";
  int dark = 0;
  for (int y = text.top; y < text.bottom; ++y)
    for (int x = text.left; x < text.right; ++x) dark += at(x, y) == 0 ? 1 : 0;
  EXPECT_GT(dark, 20) << "the text's letters";
}

TEST_F(ShownMessageBoxTest, TheOwnerOrTheWholeTaskIsDisabledWhileTheBoxIsUp) {
  const HWND owner = Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  const HWND other = Create(WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);
  // Disabled beforehand, to show that the box enables again just what it disabled itself.
  const HWND already_disabled = Create(WS_POPUP | WS_VISIBLE | WS_DISABLED, 0, 200, 100, 100);
  // Covers a whole 640 by 480 screen, so any box not above it is hidden by it.
  const HWND topmost = Create(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, WS_EX_TOPMOST);
  const struct {
    const char* what;
    HWND owner;
    UINT style;
    // These two speak of the windows `owner` and `other` above, also in the cases where the box
    // itself is given no owner.
    bool owner_enabled;
    bool other_enabled;
    bool above_topmost;
  } cases[] = {
      {"application-modal with an owner", owner, MB_OK, false, true, false},
      {"application-modal without an owner", 0, MB_OK, true, true, false},
      {"task-modal", 0, MB_OK | MB_TASKMODAL, false, false, true},
      {"system-modal", owner, MB_OK | MB_SYSTEMMODAL, false, false, true},
  };
  uint64_t at = 1;
  for (const auto& c : cases) {
    Press(VK_RETURN, at);
    bool owner_enabled = true;
    bool other_enabled = true;
    bool box_covered = true;
    Show(c.owner, "Modal?", c.style, [&](HWND box) {
      owner_enabled = IsWindowEnabled(owner);
      other_enabled = IsWindowEnabled(other);
      // The topmost window paints red where it can be seen.
      const HDC hdc = GetDC(topmost);
      const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      const RECT all{0, 0, 640, 480};
      FillRect(hdc, &all, red);
      DeleteObject(red);
      ReleaseDC(topmost, hdc);
      const RECT rect = RectOf(box);
      // Drawing through the window's DC is clipped to what is visible of it, so red just inside
      // the box's corner means that the topmost window lies over the box.
      box_covered = platform::ScreenPixels()[(rect.top + 2) * platform::ScreenWidth() + rect.left + 2] == 0xFF0000u;
    });
    EXPECT_EQ(owner_enabled, c.owner_enabled) << c.what;
    EXPECT_EQ(other_enabled, c.other_enabled) << c.what;
    EXPECT_EQ(!box_covered, c.above_topmost) << c.what;
    EXPECT_TRUE(IsWindowEnabled(owner)) << c.what << ": enabled again";
    EXPECT_TRUE(IsWindowEnabled(other)) << c.what << ": enabled again";
    EXPECT_TRUE(IsWindowEnabled(topmost)) << c.what << ": enabled again";
    EXPECT_FALSE(IsWindowEnabled(already_disabled)) << c.what << ": stays as it was";
    at = host_.now_ms() + 1;
  }
  for (const HWND hwnd : {owner, other, already_disabled, topmost}) DestroyWindow(hwnd);
}

TEST_F(ShownMessageBoxTest, TheTraceHasTheBoxAndItsDialogWithTheAnswer) {
  const auto trace_file = scratch() / "trace.jsonl";
  ASSERT_TRUE(platform::trace::Open(trace_file));
  Press(VK_ESCAPE, 5);
  EXPECT_EQ(Show(0, "Nochmal?", MB_RETRYCANCEL | MB_ICONHAND), IDCANCEL);
  platform::trace::Close();
  // Style 21 is MB_RETRYCANCEL (5) with MB_ICONHAND (16), key 27 is Escape and result 2 is
  // IDCANCEL. The box ends on the key down, so the key up queued for the same time is not among
  // the lines.
  EXPECT_EQ(ReadFileBytes(trace_file),
            "{\"t\": 0, \"ev\": \"box\", \"owner\": null, \"caption\": \"Frage\", \"text\": \"Nochmal?\", \"style\": "
            "21}\n"
            "{\"t\": 0, \"ev\": \"dialog\", \"id\": null}\n"
            "{\"t\": 5, \"ev\": \"input\", \"kind\": \"key_down\", \"key\": 27}\n"
            "{\"t\": 5, \"ev\": \"enddialog\", \"id\": null, \"result\": 2}\n");
}

TEST_F(ShownMessageBoxTest, ABoxThatTheRunEndsUnderAnswersNothing) {
  // No key comes: the headless run ends, and the box gives 0, as a box that failed does.
  EXPECT_EQ(Show(0, "Niemand antwortet.", MB_YESNO), 0);
  // The quit that ended the box's loop must still be in the queue afterwards, or the program's
  // main loop would wait on.
  MSG msg;
  EXPECT_TRUE(PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the program's own loop ends too";
}

}  // namespace
}  // namespace testing_support
