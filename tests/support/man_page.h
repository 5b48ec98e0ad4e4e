// The options that a manual page lists, read from its roff source: each ".TP" item of a
// section whose tag starts with an option, as "--name ARG".
#pragma once

#include <map>
#include <set>
#include <string>

namespace testing_support {

// The source tree's file at `relative`, whole.
std::string SourceFile(const std::string& relative);

// For each ".SS" subsection of the section `section` (".SH NAME"; "" for items before the
// first subsection), the tagged items that name an option ("-x" or "--name"), as
// "--name ARG" or "--name" with roff's escapes and fonts taken out. A tag of several
// options separated by ", " counts each.
std::map<std::string, std::set<std::string>> ManPageOptions(const std::string& roff, const std::string& section);

}  // namespace testing_support
