/*
 * Turns a command's argument list into operands and option values checked against a table of
 * option specs, and words the error, usage and help texts from that same table. ParseArguments
 * drives an ArgumentParser: a scan for help comes first, then each argument is taken as option or
 * operand, then completeness is checked and numeric defaults are filled in. The first failure ends
 * the parse with its message in `error`. Values are stored as text and parsed again when Arguments
 * is asked for a number or a size.
 */
#include "tools/dibtool/option_table.h"

#include <charconv>

namespace dibtool {
namespace {

// The whole text must be digits: from_chars stops at the first other character, so "12x" leaves
// `end` short of the end and is refused. A sign, a leading space, an empty text or a value above
// 64 bits gives nothing too.
std::optional<uint64_t> ParseWhole(std::string_view text) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Splits at the first lower-case x, and both sides must be whole numbers: "640x480" gives 640 and
// 480, while "x480" and "640x480x2" give nothing.
std::optional<std::pair<uint64_t, uint64_t>> ParseSize(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = ParseWhole(text.substr(0, x)), height = ParseWhole(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return std::pair(*width, *height);
}

bool Accepts(const OptionSpec& option, std::string_view text) {
  switch (option.kind) {
    case ArgumentKind::kFlag: return text.empty();
    case ArgumentKind::kFile: return !text.empty();
    case ArgumentKind::kWhole: {
      const auto value = ParseWhole(text);
      return value && *value >= option.low && *value <= option.high;
    }
    case ArgumentKind::kChoice: {
      const auto value = ParseWhole(text);
      // `value` may hold nothing, and an empty optional equals no number, so text that is not a
      // number matches no choice.
      for (const uint64_t choice : option.choices)
        if (value == choice) return true;
      return false;
    }
    case ArgumentKind::kSize: {
      const auto size = ParseSize(text);
      return size && size->first >= option.low && size->first <= option.high && size->second >= option.low &&
             size->second <= option.high;
    }
  }
  return false;
}

const OptionSpec* FindOption(std::span<const OptionSpec> options, std::string_view name) {
  for (const OptionSpec& option : options)
    if (option.name == name) return &option;
  return nullptr;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string ListOptions(std::span<const OptionSpec> options) {
  if (options.empty()) return "no options";
  std::string list;
  for (const OptionSpec& option : options) {
    if (!list.empty()) list += ", ";
    list += std::string(option.name) + (option.argument.empty() ? "" : " " + std::string(option.argument));
  }
  // The wording completes the sentence "it takes ..." in take_option's message.
  return "only " + list;
}

}  // namespace

std::string DescribeArgument(const OptionSpec& option) {
  switch (option.kind) {
    case ArgumentKind::kFlag: return "no argument";
    case ArgumentKind::kFile: return "a file name";
    case ArgumentKind::kWhole:
      // A `high` of UINT64_MAX stands for no upper limit, so the text leaves the number out.
      if (option.high == UINT64_MAX) return "a whole number from " + std::to_string(option.low) + " up";
      return "a whole number from " + std::to_string(option.low) + " to " + std::to_string(option.high);
    case ArgumentKind::kChoice: {
      std::string text;
      for (std::size_t i = 0; i < option.choices.size(); ++i) {
        // Choices 1, 4 and 8 read "1, 4 or 8": only the last is joined by "or".
        if (i > 0) text += i + 1 == option.choices.size() ? " or " : ", ";
        text += std::to_string(option.choices[i]);
      }
      return text;
    }
    case ArgumentKind::kSize:
      return "WxH, each side from " + std::to_string(option.low) + " to " + std::to_string(option.high);
  }
  return {};
}

std::string Arguments::text(std::string_view name) const {
  const auto found = values_.find(std::string(name));
  return found == values_.end() ? std::string() : found->second;
}

std::optional<uint64_t> Arguments::number(std::string_view name) const {
  return has(name) ? ParseWhole(text(name)) : std::nullopt;
}

std::optional<std::pair<uint64_t, uint64_t>> Arguments::size(std::string_view name) const {
  return has(name) ? ParseSize(text(name)) : std::nullopt;
}

// Gathers the result while parsing; as a friend of Arguments it fills the private operands and
// values directly. Its checks return false through fail(), and the caller then stops.
struct ArgumentParser {
  std::span<const std::string_view> operand_names;
  std::span<const OptionSpec> options;
  ParsedArguments parsed;

  // Takes the option at args[i] (and its argument); false after saying what is wrong.
  bool take_option(std::span<const std::string> args, std::size_t& i) {
    const std::string& arg = args[i];
    const auto equals = arg.find('=');
    // Without an equals sign `equals` is npos and the name is the whole argument. Only the first
    // one splits, so "--name=a=b" has the value "a=b".
    const std::string name = arg.substr(0, equals);
    const OptionSpec* option = FindOption(options, name);
    if (option == nullptr) return fail("unknown option " + Quoted(name) + "; it takes " + ListOptions(options));
    if (parsed.arguments.has(name)) return fail(name + " is given twice");
    std::string value;
    if (equals != std::string::npos) {
      if (option->kind == ArgumentKind::kFlag) return fail(name + " takes no argument");
      value = arg.substr(equals + 1);
    } else if (option->kind != ArgumentKind::kFlag) {
      if (i + 1 >= args.size())
        return fail(name + " wants " + std::string(option->argument) + ": " + DescribeArgument(*option));
      // Moves the caller's index as well, so that the loop in ParseArguments does not take the
      // value for an operand. The next argument is the value even when it starts with dashes.
      value = args[++i];
    }
    if (!Accepts(*option, value)) return fail(name + " takes " + DescribeArgument(*option) + ", not " + Quoted(value));
    // A flag is stored with an empty value; its presence in the map is what has() reports.
    parsed.arguments.values_[name] = value;
    return true;
  }

  bool check_complete() {
    const auto& operands = parsed.arguments.operands_;
    // The operands given fill the names in order, so their count is the index of the first one
    // missing: with IN and OUT wanted and one given, OUT is named.
    if (operands.size() < operand_names.size())
      return fail(std::string(operand_names[operands.size()]) + " is missing");
    if (operands.size() > operand_names.size()) return fail("unexpected argument " + Quoted(operands.back()));
    for (const OptionSpec& option : options)
      if (option.required && !parsed.arguments.has(option.name))
        return fail(std::string(option.name) + " " + std::string(option.argument) +
                    " is missing: " + DescribeArgument(option));
    return true;
  }

  void add_operand(const std::string& arg) { parsed.arguments.operands_.push_back(arg); }

  // A number not given takes its default, as --help shows it.
  void fill_defaults() {
    // Runs after check_complete, so a default cannot stand in for a required option. Afterwards
    // has() is true for the options filled here as well. Default texts that are not whole numbers
    // are left for --help alone.
    auto& values = parsed.arguments.values_;
    for (const OptionSpec& option : options)
      if ((option.kind == ArgumentKind::kWhole || option.kind == ArgumentKind::kChoice) &&
          ParseWhole(option.default_text) && !values.count(std::string(option.name)))
        values[std::string(option.name)] = option.default_text;
  }

  bool fail(std::string error) {
    parsed.error = std::move(error);
    return false;
  }
};

ParsedArguments ParseArguments(std::span<const std::string> args, std::span<const std::string_view> operands,
                               std::span<const OptionSpec> options) {
  ArgumentParser parser{operands, options, {}};
  // Help is looked for before anything is parsed, so it wins over errors elsewhere on the line,
  // and even where it stands as an option's value.
  for (const std::string& arg : args) {
    if (arg == "-h" || arg == "--help") {
      parser.parsed.help = true;
      return parser.parsed;
    }
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Only two dashes mark an option; an argument with a single dash, such as "-x", counts as an
    // operand.
    if (args[i].starts_with("--")) {
      if (!parser.take_option(args, i)) return parser.parsed;
    } else {
      parser.add_operand(args[i]);
    }
  }
  if (parser.check_complete()) parser.fill_defaults();
  return parser.parsed;
}

std::string UsageOf(std::span<const std::string_view> operands, std::span<const OptionSpec> options) {
  std::string usage;
  for (const std::string_view operand : operands) usage += (usage.empty() ? "" : " ") + std::string(operand);
  for (const OptionSpec& option : options) {
    std::string word = std::string(option.name) + (option.argument.empty() ? "" : " " + std::string(option.argument));
    usage += " " + (option.required ? word : "[" + word + "]");
  }
  return usage;
}

void PrintOptions(std::FILE* out, std::span<const OptionSpec> options) {
  for (const OptionSpec& option : options) {
    const std::string word =
        std::string(option.name) + (option.argument.empty() ? "" : " " + std::string(option.argument));
    std::string help(option.help);
    if (option.kind != ArgumentKind::kFlag && option.kind != ArgumentKind::kFile)
      help += " (" + DescribeArgument(option) + ")";
    if (!option.default_text.empty()) help += "; default " + std::string(option.default_text);
    if (option.required) help += "; required";
    // Pads the option to 16 columns so the help texts line up; a longer one is not cut but pushes
    // its help to the right.
    std::fprintf(out, "  %-16s %s\n", word.c_str(), help.c_str());
  }
}

}  // namespace dibtool
