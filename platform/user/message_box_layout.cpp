// The template of a message box, made at run time in dialog units of the system font, which
// is the font of a dialog that names none.
#include "user/message_box_layout.h"

#include <algorithm>

#include "platform/screen.h"
#include "user/dialog_state.h"
#include "user/stock_icons.h"
#include "win16/gdi.h"

namespace platform::user {
namespace {

using dialog::DialogTemplate;
using dialog::ItemTemplate;

// In dialog units.
constexpr int kMarginX = 8;
constexpr int kMarginY = 7;
constexpr int kIconGap = 8;        // between the icon and the text
constexpr int kButtonsGap = 8;     // between the text (or icon) and the buttons
constexpr int kButtonSpacing = 6;  // between two buttons
constexpr int kButtonHeight = 14;
constexpr int kButtonMinWidth = 40;
constexpr int kButtonPadding = 12;   // around a label that is wider than that
constexpr int kCaptionPadding = 24;  // the system menu's box and the caption's own margins
constexpr int kIconSide = 32;        // in pixels

constexpr UINT kTextFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_CALCRECT;

// Measures with the system font.
class Measure {
 public:
  Measure() : hdc_(GetDC(0)), previous_(SelectObject(hdc_, GetStockObject(SYSTEM_FONT))) {}
  ~Measure() {
    SelectObject(hdc_, previous_);
    ReleaseDC(0, hdc_);
  }
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;

  // The text's size in pixels, broken into lines of at most `max_width`.
  SIZE text(const std::string& text, int max_width, UINT format) const {
    RECT rect{0, 0, static_cast<int16_t>(max_width), 0};
    DrawText(hdc_, text.c_str(), static_cast<INT>(text.size()), &rect, format);
    return {rect.right, rect.bottom};
  }

 private:
  HDC hdc_;
  HGDIOBJ previous_;
};

// Pixels in dialog units of `units`, rounded up so that what was measured fits.
int AcrossUnits(int pixels, const DialogUnits& units) { return (pixels * 4 + units.x - 1) / std::max(units.x, 1); }
int DownUnits(int pixels, const DialogUnits& units) { return (pixels * 8 + units.y - 1) / std::max(units.y, 1); }

ItemTemplate Item(int x, int y, int cx, int cy, WORD id, DWORD style, const char* class_name, std::string text) {
  ItemTemplate item;
  item.x = static_cast<INT>(x);
  item.y = static_cast<INT>(y);
  item.cx = static_cast<INT>(cx);
  item.cy = static_cast<INT>(cy);
  item.id = id;
  item.style = style | WS_CHILD | WS_VISIBLE;
  item.class_name = class_name;
  item.text.name = std::move(text);
  return item;
}

int ButtonWidth(const std::vector<MessageBoxButton>& buttons, const Measure& measure, const DialogUnits& units) {
  int widest = 0;
  for (const MessageBoxButton& button : buttons)
    widest = std::max(widest, static_cast<int>(measure.text(button.label, 0x7FFF, DT_SINGLELINE | DT_CALCRECT).cx));
  return std::max(kButtonMinWidth, AcrossUnits(widest, units) + kButtonPadding);
}

}  // namespace

std::vector<MessageBoxButton> ButtonsOfStyle(UINT style) {
  constexpr MessageBoxButton ok{IDOK, "OK"};
  constexpr MessageBoxButton cancel{IDCANCEL, "Abbrechen"};
  constexpr MessageBoxButton yes{IDYES, "&Ja"};
  constexpr MessageBoxButton no{IDNO, "&Nein"};
  constexpr MessageBoxButton retry{IDRETRY, "&Wiederholen"};
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {ok, cancel};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abbrechen"}, retry, {IDIGNORE, "&Ignorieren"}};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, cancel};
    default: return {ok};
  }
}

INT DefaultButtonOfStyle(UINT style) {
  const std::vector<MessageBoxButton> buttons = ButtonsOfStyle(style);
  const std::size_t chosen = (style & MB_DEFMASK) >> 8;
  return buttons[chosen < buttons.size() ? chosen : 0].id;
}

std::optional<WORD> IconOfStyle(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return kStockHand;
    case MB_ICONQUESTION: return kStockQuestion;
    case MB_ICONEXCLAMATION: return kStockExclamation;
    case MB_ICONASTERISK: return kStockAsterisk;
    default: return std::nullopt;
  }
}

DialogTemplate MessageBoxTemplate(const std::string& text, const std::string& caption, UINT style) {
  const DialogUnits units = SystemDialogUnits();
  const Measure measure;
  const std::optional<WORD> icon = IconOfStyle(style);
  const int icon_width = icon ? AcrossUnits(kIconSide, units) : 0;
  const int icon_height = icon ? DownUnits(kIconSide, units) : 0;

  // The text may take five eighths of the screen, and no more of its height than leaves room
  // for the buttons: what is longer is cut off at the bottom.
  const int max_text_pixels = static_cast<int>(ScreenWidth()) * 5 / 8;
  const SIZE measured = measure.text(text, max_text_pixels, kTextFormat);
  const int text_width = AcrossUnits(measured.cx, units) + 1;
  const int max_text_height = DownUnits(static_cast<int>(ScreenHeight()), units) - 2 * kMarginY - kButtonsGap -
                              kButtonHeight - DownUnits(40, units);
  const int text_height = std::clamp(DownUnits(measured.cy, units), 0, std::max(max_text_height, 8));

  const std::vector<MessageBoxButton> buttons = ButtonsOfStyle(style);
  const int button_width = ButtonWidth(buttons, measure, units);
  const int row_width = static_cast<int>(buttons.size()) * (button_width + kButtonSpacing) - kButtonSpacing;
  const int caption_width =
      AcrossUnits(measure.text(caption, 0x7FFF, DT_SINGLELINE | DT_CALCRECT).cx, units) + kCaptionPadding;

  const int text_x = kMarginX + (icon ? icon_width + kIconGap : 0);
  const int content_width = std::max(text_x - kMarginX + text_width, row_width);
  const int width = std::max(content_width + 2 * kMarginX, caption_width);
  // A text lower than the icon stands in the middle of its height.
  const int text_y = kMarginY + std::max(0, (icon_height - text_height) / 2);
  const int buttons_y = std::max(text_y + text_height, kMarginY + icon_height) + kButtonsGap;

  DialogTemplate box;
  box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
  if (style & MB_SYSTEMMODAL) box.style |= DS_SYSMODAL;
  box.cx = static_cast<INT>(width);
  box.cy = static_cast<INT>(buttons_y + kButtonHeight + kMarginY);
  box.caption = caption;
  if (icon) {
    box.items.push_back(Item(kMarginX, kMarginY, icon_width, icon_height, kMessageIconId, SS_ICON, "static",
                             "#" + std::to_string(*icon)));
  }
  box.items.push_back(
      Item(text_x, text_y, text_width, text_height, kMessageTextId, SS_LEFT | SS_NOPREFIX | WS_GROUP, "static", text));
  const INT default_id = DefaultButtonOfStyle(style);
  int x = (width - row_width) / 2;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    DWORD button_style = (buttons[i].id == default_id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP;
    if (i == 0) button_style |= WS_GROUP;
    box.items.push_back(Item(x, buttons_y, button_width, kButtonHeight, static_cast<WORD>(buttons[i].id), button_style,
                             "button", buttons[i].label));
    x += button_width + kButtonSpacing;
  }
  return box;
}

}  // namespace platform::user
