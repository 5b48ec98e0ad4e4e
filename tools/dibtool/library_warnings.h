// The image library's reasons, heard beside its warning boxes while a command runs. dibtool
// shows no box: it tells each failure once, as "dibtool: FILE: REASON", with the reason
// that the library gave first for it.
#pragma once

#include <string>

namespace dibtool {

// While one lives, the library's warnings are kept here and their boxes answered unseen.
// Warnings that no failure told (an operation that went on after one) are written when it
// ends, one line each.
class LibraryWarnings {
 public:
  LibraryWarnings();
  LibraryWarnings(const LibraryWarnings&) = delete;
  LibraryWarnings& operator=(const LibraryWarnings&) = delete;
  ~LibraryWarnings();
};

// The first warning kept, in UTF-8, forgetting them all; empty when there is none.
std::string TakeLibraryReason();
// Forgets the warnings kept, as a failure that told its own reason does.
void ForgetLibraryWarnings();
// True once for the box of each warning kept: the host answers it without a word.
bool ClaimLibraryBox();

}  // namespace dibtool
