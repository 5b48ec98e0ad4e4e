/*
 * Reads a resource script by recursive descent: the text is split into tokens, then a parser walks
 * them from front to back, taking #define lines into its own table and building one template per
 * dialog. Names are resolved as they are met, so a #define has to stand above the first use of its
 * name as a number. The parsing methods share the position and the first error: an error moves the
 * position to the end token, the loops stop, and the caller gets the message with no dialogs.
 */
#include "tools/rc_dialogs/rc_script.h"

#include <cctype>
#include <map>
#include <sstream>

#include "tools/rc_dialogs/rc_lexer.h"
#include "tools/rc_dialogs/rc_names.h"
#include "win16/user.h"

namespace rc_dialogs {
namespace {

using platform::dialog::DialogTemplate;
using platform::dialog::ItemTemplate;
using platform::dialog::NameOrNumber;

constexpr DWORD kControlDefault = WS_CHILD | WS_VISIBLE;
// Used only when a dialog has no STYLE; a written STYLE replaces it whole instead of adding to it.
constexpr DWORD kDialogDefault = WS_POPUP | WS_BORDER | WS_SYSMENU;

// The statements that make a control of a predefined class: its class, its default style,
// and whether it begins with a text.
struct ControlStatement {
  const char* class_name;
  DWORD style;
  bool has_text;
};

const std::map<std::string, ControlStatement>& ControlStatements() {
  // Statements without WS_TABSTOP here, such as RADIOBUTTON and LISTBOX, get it only when the
  // script's own style names it.
  static const std::map<std::string, ControlStatement> statements{
      {"LTEXT", {"static", SS_LEFT | WS_GROUP, true}},
      {"RTEXT", {"static", SS_RIGHT | WS_GROUP, true}},
      {"CTEXT", {"static", SS_CENTER | WS_GROUP, true}},
      {"PUSHBUTTON", {"button", BS_PUSHBUTTON | WS_TABSTOP, true}},
      {"DEFPUSHBUTTON", {"button", BS_DEFPUSHBUTTON | WS_TABSTOP, true}},
      {"CHECKBOX", {"button", BS_CHECKBOX | WS_TABSTOP, true}},
      {"AUTOCHECKBOX", {"button", BS_AUTOCHECKBOX | WS_TABSTOP, true}},
      {"RADIOBUTTON", {"button", BS_RADIOBUTTON, true}},
      {"AUTORADIOBUTTON", {"button", BS_AUTORADIOBUTTON, true}},
      {"STATE3", {"button", BS_3STATE | WS_TABSTOP, true}},
      {"AUTO3STATE", {"button", BS_AUTO3STATE | WS_TABSTOP, true}},
      {"GROUPBOX", {"button", BS_GROUPBOX, true}},
      {"EDITTEXT", {"edit", ES_LEFT | WS_BORDER | WS_TABSTOP, false}},
      {"LISTBOX", {"listbox", LBS_NOTIFY | WS_BORDER, false}},
      {"COMBOBOX", {"combobox", CBS_SIMPLE | WS_TABSTOP, false}},
      {"SCROLLBAR", {"scrollbar", SBS_HORZ, false}},
  };
  return statements;
}

bool IsMemoryOption(const std::string& name) {
  return name == "DISCARDABLE" || name == "MOVEABLE" || name == "FIXED" || name == "PURE" || name == "IMPURE" ||
         name == "PRELOAD" || name == "LOADONCALL";
}

// A style: the bits to set and those that NOT takes away.
struct Style {
  // No bit is in both masks: a plain number fills one, NOT the other, and StyleExpression moves a
  // bit across when a later term names it again.
  DWORD set = 0;
  DWORD cleared = 0;
  // Clearing comes last, so NOT also takes away default bits: defaults 5, set 2 and cleared 1 give
  // (5 | 2) & ~1 = 6.
  DWORD Over(DWORD defaults) const { return (defaults | set) & ~cleared; }
};

class Parser {
 public:
  // The list must hold at least its end token, as Peek and Take compute size() - 1, which would
  // wrap on an empty one.
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  ScriptResult Run() {
    ScriptResult result;
    while (error_.empty() && Peek().kind != Token::Kind::end) {
      if (Peek().kind == Token::Kind::directive) {
        Directive();
      } else if (std::optional<DialogResource> dialog = Dialog()) {
        result.dialogs.push_back(std::move(*dialog));
      }
    }
    // Dialogs read before the error go too, so a result never pairs a message with part of the
    // list.
    if (!error_.empty()) result.dialogs.clear();
    result.error = error_;
    return result;
  }

 private:
  const Token& Peek(std::size_t ahead = 0) const { return tokens_[std::min(at_ + ahead, tokens_.size() - 1)]; }
  // The reference outlives the step forward because tokens_ doesn't change after construction; at
  // the end token the position stays put.
  const Token& Take() {
    const Token& token = Peek();
    if (at_ < tokens_.size() - 1) ++at_;
    return token;
  }
  // The line is read before the position moves. Callers carry on after a failure, so further
  // errors raised at the end token must not replace the first message.
  void Fail(const std::string& message) {
    if (error_.empty()) error_ = "line " + std::to_string(Peek().line) + ": " + message;
    at_ = tokens_.size() - 1;  // nothing more is read
  }
  bool IsPunctuation(const char* mark) const { return Peek().kind == Token::Kind::punctuation && Peek().text == mark; }
  bool IsName(const char* name) const { return Peek().kind == Token::Kind::name && Peek().text == name; }
  void Expect(const char* mark) {
    if (!IsPunctuation(mark)) return Fail(std::string("'") + mark + "' expected");
    Take();
  }
  bool TakeComma() {
    if (!IsPunctuation(",")) return false;
    Take();
    return true;
  }

  // #define NAME VALUE, where VALUE is a number or a name known already.
  void Directive() {
    // Drops the '#'. White space parts the words, so "- 5" as a value is refused: its 5 lands in
    // `more`.
    std::istringstream words(Peek().text.substr(1));
    std::string keyword;
    std::string name;
    std::string value;
    std::string more;
    words >> keyword >> name >> value >> more;
    if (keyword != "define") return Fail("only #define NAME VALUE is understood here");
    // Resolved now, so redefining the name used as a value later doesn't change this one.
    std::optional<int64_t> number = Lookup(value);
    if (!value.empty() && (std::isdigit(static_cast<unsigned char>(value[0])) || value[0] == '-')) {
      // The lexer reads the digits, so #define takes the same number forms as the rest of the
      // script. Its end token counts too: 12 makes two tokens and -12 three, and anything left
      // over is refused.
      const LexResult lexed = Tokenize(value);
      const bool negative = lexed.tokens[0].text == "-";
      const Token& digits = lexed.tokens[negative ? 1 : 0];
      if (lexed.error.empty() && digits.kind == Token::Kind::number && lexed.tokens.size() == (negative ? 3u : 2u))
        number = negative ? -digits.number : digits.number;
    }
    if (name.empty() || !number || !more.empty()) return Fail("#define needs a name and a number");
    defines_[name] = *number;
    Take();
  }

  // The minus may stand before a name as well: after #define W 10, -W gives -10. Callers put 0 for
  // a missing value and go on, since the recorded error discards the dialog.
  std::optional<int64_t> Number() {
    const bool negative = IsPunctuation("-");
    if (negative) Take();
    if (Peek().kind != Token::Kind::number && Peek().kind != Token::Kind::name) {
      Fail("a number expected");
      return std::nullopt;
    }
    std::optional<int64_t> value = Peek().number;
    if (Peek().kind == Token::Kind::name) value = Lookup(Peek().text);
    if (!value) {
      Fail("unknown name " + Peek().text);
      return std::nullopt;
    }
    Take();
    return negative ? -*value : *value;
  }

  std::optional<int64_t> Lookup(const std::string& name) const {
    // The script's own names come first, so a #define can override a platform constant.
    if (const auto defined = defines_.find(name); defined != defines_.end()) return defined->second;
    return KnownName(name);
  }

  INT Coordinate() {
    const std::optional<int64_t> value = Number();
    if (value && (*value < -32768 || *value > 32767)) Fail("a position or size outside 16 bits");
    return static_cast<INT>(value.value_or(0));
  }

  WORD Id() {
    const std::optional<int64_t> value = Number();
    if (value && (*value < -32768 || *value > 65535)) Fail("an id outside 16 bits");
    // Negative ids keep their 16-bit pattern: -1 becomes 65535.
    return static_cast<WORD>(value.value_or(0));
  }

  std::string String() {
    if (Peek().kind != Token::Kind::string) {
      Fail("a string in quotes expected");
      return {};
    }
    return Take().text;
  }

  Style StyleTerm() {
    if (IsName("NOT")) {
      Take();
      // NOT takes a single term: NOT 1 | 2 clears 1 and sets 2, while NOT (1 | 2) clears both.
      const Style inverted = StyleTerm();
      return {0, inverted.set};
    }
    if (IsPunctuation("(")) {
      Take();
      const Style inner = StyleExpression();
      Expect(")");
      return inner;
    }
    return {static_cast<DWORD>(Number().value_or(0)), 0};
  }

  Style StyleExpression() {
    Style style = StyleTerm();
    while (error_.empty() && IsPunctuation("|")) {
      Take();
      const Style next = StyleTerm();
      // The later term wins a bit: 1 | NOT 1 leaves it cleared, NOT 1 | 1 leaves it set.
      style.set = (style.set & ~next.cleared) | next.set;
      style.cleared = (style.cleared & ~next.set) | next.cleared;
    }
    return style;
  }

  NameOrNumber ResourceId() {
    if (Peek().kind == Token::Kind::string) return {Take().text, std::nullopt};
    // Only a name with no number is kept as a name, so the #defines above decide which kind of id
    // this becomes.
    if (Peek().kind == Token::Kind::name && !Lookup(Peek().text)) return {Take().text, std::nullopt};
    return {"", Id()};
  }

  void Rectangle(INT& x, INT& y, INT& cx, INT& cy) {
    x = Coordinate();
    Expect(",");
    y = Coordinate();
    Expect(",");
    cx = Coordinate();
    Expect(",");
    cy = Coordinate();
  }

  std::optional<DialogResource> Dialog() {
    DialogResource resource;
    resource.line = Peek().line;
    resource.id = ResourceId();
    if (!IsName("DIALOG")) {
      Fail("only DIALOG resources are converted");
      return std::nullopt;
    }
    Take();
    while (Peek().kind == Token::Kind::name && IsMemoryOption(Peek().text)) Take();
    DialogTemplate& dialog = resource.dialog;
    Rectangle(dialog.x, dialog.y, dialog.cx, dialog.cy);
    // Empty until STYLE appears, because STYLE 0 must differ from no STYLE at all.
    std::optional<Style> style;
    DWORD implied = 0;
    while (error_.empty() && !IsName("BEGIN") && !IsPunctuation("{")) DialogOption(dialog, style, implied);
    Take();
    // The implied bits go in last, so the order of the options doesn't matter and NOT WS_CAPTION
    // in STYLE can't undo a CAPTION line.
    dialog.style = (style ? style->Over(0) : kDialogDefault) | implied;
    while (error_.empty() && !IsName("END") && !IsPunctuation("}")) Control(dialog);
    Take();
    if (!error_.empty()) return std::nullopt;
    return resource;
  }

  void DialogOption(DialogTemplate& dialog, std::optional<Style>& style, DWORD& implied) {
    // Also catches a script that breaks off before BEGIN: the end token is no name, and the
    // failure stops the loop in Dialog.
    if (Peek().kind != Token::Kind::name) return Fail("BEGIN expected");
    const Token& option = Take();
    if (option.text == "STYLE") {
      style = StyleExpression();
    } else if (option.text == "CAPTION") {
      dialog.caption = String();
      implied |= WS_CAPTION;
    } else if (option.text == "FONT") {
      dialog.point_size = Id();
      Expect(",");
      dialog.face_name = String();
      implied |= DS_SETFONT;
    } else if (option.text == "MENU") {
      dialog.menu = ResourceId();
    } else if (option.text == "CLASS") {
      dialog.class_name = String();
    } else {
      // Steps back so that Fail gives the line of the unknown word, not of the token after it.
      --at_;
      Fail("unknown dialog option " + option.text);
    }
  }

  void Control(DialogTemplate& dialog) {
    if (Peek().kind != Token::Kind::name) return Fail("a control statement expected");
    const Token& statement = Take();
    ItemTemplate item;
    if (statement.text == "CONTROL") {
      GenericControl(item);
    } else if (statement.text == "ICON") {
      IconControl(item);
    } else if (const auto known = ControlStatements().find(statement.text); known != ControlStatements().end()) {
      StandardControl(item, known->second);
    } else {
      --at_;
      return Fail("unknown control statement " + statement.text);
    }
    if (error_.empty()) dialog.items.push_back(std::move(item));
    // Checked after the push: 255 controls pass, the 256th fails the script.
    if (dialog.items.size() > 255) Fail("more than 255 controls in one dialog");
  }

  void Text(ItemTemplate& item) {
    if (Peek().kind == Token::Kind::number) {
      item.text = {"", Id()};
    } else {
      item.text = {String(), std::nullopt};
    }
  }

  void GenericControl(ItemTemplate& item) {
    Text(item);
    Expect(",");
    item.id = Id();
    Expect(",");
    item.class_name = String();
    Expect(",");
    // No class defaults join in here: a CONTROL of class button has WS_TABSTOP only if its style
    // says so, unlike PUSHBUTTON.
    item.style = StyleExpression().Over(kControlDefault);
    Expect(",");
    Rectangle(item.x, item.y, item.cx, item.cy);
  }

  void StandardControl(ItemTemplate& item, const ControlStatement& statement) {
    item.class_name = statement.class_name;
    if (statement.has_text) {
      Text(item);
      Expect(",");
    }
    item.id = Id();
    Expect(",");
    Rectangle(item.x, item.y, item.cx, item.cy);
    // The trailing style adjusts the statement's own: EDITTEXT with NOT WS_BORDER loses its border
    // and keeps WS_TABSTOP.
    const Style style = TakeComma() ? StyleExpression() : Style{};
    item.style = style.Over(kControlDefault | statement.style);
  }

  void IconControl(ItemTemplate& item) {
    item.class_name = "static";
    item.text = ResourceId();
    Expect(",");
    item.id = Id();
    Expect(",");
    item.x = Coordinate();
    Expect(",");
    item.y = Coordinate();
    Style style;
    // The two sizes come as a pair and a style can only follow them; without them cx and cy keep
    // the values that ItemTemplate starts with.
    if (TakeComma()) {
      item.cx = Coordinate();
      Expect(",");
      item.cy = Coordinate();
      if (TakeComma()) style = StyleExpression();
    }
    item.style = style.Over(kControlDefault | SS_ICON);
  }

  std::vector<Token> tokens_;
  std::size_t at_ = 0;
  std::map<std::string, int64_t> defines_;
  std::string error_;
};

}  // namespace

ScriptResult ParseResourceScript(const std::string& script) {
  LexResult lexed = Tokenize(script);
  // The lexer's message already names its line, so it goes out unchanged and no parsing is tried.
  if (!lexed.error.empty()) return {{}, lexed.error};
  return Parser(std::move(lexed.tokens)).Run();
}

}  // namespace rc_dialogs
