/*
 * Keeps one list of overrides for the whole process, searched from the front by file name, section
 * and key together. Setting an entry that is already there replaces its value, so a lookup has one
 * match at most.
 */
#include "platform/profile_overrides.h"

#include <vector>

#include "platform/text_encoding.h"

namespace platform {
namespace {

struct Override {
  std::string file_name;
  std::string section;
  std::string key;
  std::string value;

  // Nothing is trimmed here, unlike in IniDocument::SameName, so a key with a blank before it is a
  // different key.
  bool names(std::string_view other_file, std::string_view other_section, std::string_view other_key) const {
    return EqualIgnoringCase(file_name, other_file) && EqualIgnoringCase(section, other_section) &&
           EqualIgnoringCase(key, other_key);
  }
};

// Built on the first call, so it is ready whenever it is used.
std::vector<Override>& Overrides() {
  static std::vector<Override> overrides;
  return overrides;
}

}  // namespace

void OverrideProfileValue(std::string_view file_name, std::string_view section, std::string_view key,
                          std::string value) {
  for (Override& entry : Overrides()) {
    if (entry.names(file_name, section, key)) {
      entry.value = std::move(value);
      return;
    }
  }
  Overrides().push_back({std::string(file_name), std::string(section), std::string(key), std::move(value)});
}

std::optional<std::string> OverriddenProfileValue(std::string_view file_name, std::string_view section,
                                                  std::string_view key) {
  for (const Override& entry : Overrides())
    if (entry.names(file_name, section, key)) return entry.value;
  return std::nullopt;
}

void ClearProfileOverrides() { Overrides().clear(); }

}  // namespace platform
