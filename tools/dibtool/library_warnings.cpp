/*
 * Hooks the library's warning callback while a LibraryWarnings lives and keeps the texts for the
 * command that fails. The state is shared by the whole process, so two such objects must not
 * overlap.
 */
#include "tools/dibtool/library_warnings.h"

#include <cstdio>
#include <vector>

#include "dib/dib.h"
#include "platform/text_encoding.h"

namespace dibtool {
namespace {

bool listening = false;
std::vector<std::string> kept;
// Counted apart from kept, so taking or forgetting the texts leaves the boxes still to be claimed.
int unclaimed_boxes = 0;

void KeepWarning(LPCSTR lpszText) {
  kept.push_back(platform::Cp1252ToUtf8(lpszText));
  ++unclaimed_boxes;
}

}  // namespace

LibraryWarnings::LibraryWarnings() {
  kept.clear();
  unclaimed_boxes = 0;
  listening = true;
  lpfnDIBWarning = KeepWarning;
}

LibraryWarnings::~LibraryWarnings() {
  lpfnDIBWarning = nullptr;
  listening = false;
  for (const std::string& text : kept) std::fprintf(stderr, "dibtool: warning: %s\n", text.c_str());
  kept.clear();
}

std::string TakeLibraryReason() {
  std::string reason = kept.empty() ? std::string() : kept.front();
  kept.clear();
  return reason;
}

void ForgetLibraryWarnings() { kept.clear(); }

bool ClaimLibraryBox() {
  if (!listening || unclaimed_boxes == 0) return false;
  --unclaimed_boxes;
  return true;
}

}  // namespace dibtool
