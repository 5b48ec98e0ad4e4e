// rc_dialogs SCRIPT.rc OUTPUT.cpp FUNCTION: the build step that turns the DIALOG resources of
// a resource script (UTF-8, holding only what Windows-1252 can) into a C++ source whose
// FUNCTION() gives them as module resources of type RT_DIALOG, in the binary template form.
// Errors name the script and the line, and leave no output behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "platform/text_encoding.h"
#include "tools/rc_dialogs/rc_script.h"

namespace {

constexpr int kBytesPerLine = 16;

// A line break comes before bytes 0, 16, 32 and so on, so the array starts on a line of its own.
// The cast to int makes the stream print numbers; a uint8_t would come out as a character.
std::string ByteArray(const std::vector<uint8_t>& bytes) {
  std::ostringstream out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out << (i % kBytesPerLine == 0 ? "\n    " : " ") << static_cast<int>(bytes[i]) << ",";
  }
  return out.str();
}

// Writes other bytes than printable ASCII as three octal digits: 0xE9 becomes \351. An octal
// escape ends after three digits, so a digit that follows in the text stays a character of its
// own, which a hex escape would not ensure.
std::string CString(const std::string& text) {
  std::ostringstream out;
  out << '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      out << '\\' << std::oct << std::setw(3) << std::setfill('0') << static_cast<int>(byte) << std::dec;
    } else {
      out << c;
    }
  }
  return out.str() + '"';
}

std::string ResourceName(const platform::dialog::NameOrNumber& id) {
  if (id.number) return "MAKEINTRESOURCE(" + std::to_string(*id.number) + ")";
  return CString(id.name);
}

// Builds the whole source in memory before touching the disk, so a dialog that cannot be written
// leaves an earlier output as it was. Each return of false sets error, which main relies on.
bool WriteSource(const std::vector<rc_dialogs::DialogResource>& dialogs, const std::string& function,
                 const std::filesystem::path& output, std::string& error) {
  std::ostringstream source;
  source << "// Made by rc_dialogs from a resource script; edit the script instead.\n"
         << "#include <span>\n\n#include \"platform/module_image.h\"\n#include \"win16/kernel.h\"\n\nnamespace {\n";
  for (std::size_t i = 0; i < dialogs.size(); ++i) {
    const std::optional<std::vector<uint8_t>> bytes = platform::dialog::WriteDialogTemplate(dialogs[i].dialog);
    if (!bytes) {
      error = "line " + std::to_string(dialogs[i].line) + ": the dialog does not fit the template form";
      return false;
    }
    // The index in the array's name ties it to its entry in the table written below.
    source << "\nconst unsigned char kDialog" << i << "[] = {" << ByteArray(*bytes) << "\n};\n";
  }
  source << "\n}  // namespace\n\nstd::span<const platform::ResourceEntry> " << function << "() {\n"
         << "  static const platform::ResourceEntry entries[] = {\n";
  for (std::size_t i = 0; i < dialogs.size(); ++i)
    source << "      {RT_DIALOG, " << ResourceName(dialogs[i].id) << ", kDialog" << i << ", sizeof kDialog" << i
           << "},\n";
  // C++ allows no array of length zero, so an empty script gets one dummy entry; the span below
  // still has length 0 and never shows it.
  if (dialogs.empty()) source << "      {RT_DIALOG, nullptr, nullptr, 0},\n";
  source << "  };\n  return std::span(entries, " << dialogs.size() << ");\n}\n";
  const std::filesystem::path temporary = output.string() + ".tmp";
  // The stream is a temporary that closes at the end of this statement, so the file is closed
  // before it is renamed.
  std::ofstream(temporary, std::ios::binary) << source.str();
  std::error_code failed;
  std::filesystem::rename(temporary, output, failed);
  if (failed) error = "cannot write " + output.string() + ": " + failed.message();
  return !failed;
}

}  // namespace

// Returns 2 for a wrong call and 1 for a script or output that fails.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: rc_dialogs SCRIPT.rc OUTPUT.cpp FUNCTION\n";
    return 2;
  }
  const std::string script_name = argv[1];
  std::ifstream in(script_name, std::ios::binary);
  if (!in) {
    std::cerr << script_name << ": cannot be read\n";
    return 1;
  }
  std::ostringstream utf8;
  utf8 << in.rdbuf();
  // Tested before the conversion, so that a character without a Windows-1252 form is an error and
  // not a changed text.
  if (!platform::Cp1252CanHold(utf8.str())) {
    std::cerr << script_name << ": not UTF-8 text that Windows-1252 can hold\n";
    return 1;
  }
  const rc_dialogs::ScriptResult parsed = rc_dialogs::ParseResourceScript(platform::Utf8ToCp1252(utf8.str()));
  std::string error = parsed.error;
  // The result can be dropped because error tells of failure. After a parse error nothing is
  // written.
  if (error.empty()) WriteSource(parsed.dialogs, argv[3], argv[2], error);
  if (!error.empty()) {
    std::cerr << script_name << ": " << error << "\n";
    return 1;
  }
  return 0;
}
