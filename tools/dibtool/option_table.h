// The options of dibtool's commands as one table: each option's name, argument, what the
// argument may be, its default and its help. The parser, the usage lines and --help are
// all made from it, so that they cannot tell different stories.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dibtool {

enum class ArgumentKind {
  kFlag,    // no argument
  kWhole,   // a whole number from `low` to `high`
  kChoice,  // one of the whole numbers in `choices`
  kSize,    // WxH, each side from `low` to `high`
  kFile,    // a file name
};

struct OptionSpec {
  std::string_view name;      // "--bpp"
  std::string_view argument;  // as usage lines show it ("N"); empty for a flag
  ArgumentKind kind;
  uint64_t low = 0, high = 0;
  std::span<const uint64_t> choices = {};
  bool required = false;
  std::string_view default_text = {};  // as --help shows it; empty when there is none
  std::string_view help = {};
};

// What the argument may be, as messages and --help say it: "a whole number from 2 to 256".
std::string DescribeArgument(const OptionSpec& option);

// The command line of one command, checked against its table: each option's argument is
// what its spec allows.
class Arguments {
 public:
  const std::vector<std::string>& operands() const { return operands_; }
  const std::string& operand(std::size_t i) const { return operands_[i]; }
  bool has(std::string_view name) const { return values_.count(std::string(name)) != 0; }
  // The argument as given; empty for a flag or an option not given.
  std::string text(std::string_view name) const;
  // A kWhole or kChoice argument, or its default when it has one and was not given.
  std::optional<uint64_t> number(std::string_view name) const;
  // A kSize argument.
  std::optional<std::pair<uint64_t, uint64_t>> size(std::string_view name) const;

 private:
  friend struct ArgumentParser;
  std::vector<std::string> operands_;
  std::map<std::string, std::string> values_;
};

struct ParsedArguments {
  Arguments arguments;
  bool help = false;  // -h or --help stood among them
  std::string error;  // what is wrong, naming the argument; empty when the line is good
};

// `operands` names the operands in order ("IN", "OUT"); there must be exactly that many.
ParsedArguments ParseArguments(std::span<const std::string> args, std::span<const std::string_view> operands,
                               std::span<const OptionSpec> options);

// "IN OUT --bpp N [--rle8] [--rle4]".
std::string UsageOf(std::span<const std::string_view> operands, std::span<const OptionSpec> options);

// One line an option, with its argument, what it may be, its default and its help.
void PrintOptions(std::FILE* out, std::span<const OptionSpec> options);

}  // namespace dibtool
