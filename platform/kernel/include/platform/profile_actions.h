// Profile writes as one change: the writes that one action of the program makes (the
// handling of one message, a dialog's OK) are kept, as the profile cache of the time kept
// them, and reach each file together when the action ends, as one locked replacement that
// reads and parses the file once. Two programs saving at once thus never mix their keys.
// Outside an action a write reaches its file at once. WritePrivateProfileString(NULL,
// NULL, NULL, file) writes what is kept for the file at once, as it always could.
#pragma once

#include <string>
#include <vector>

namespace platform {

// A file whose kept writes could not all be stored, and why, in Windows-1252 as the
// program's messages are (the file's name in UTF-8 turned to Windows-1252).
struct ProfileWriteFailure {
  std::string file;
  std::string reason;
};

// From now on writes are kept until EndProfileAction; an action already begun goes on.
void BeginProfileAction();
// Writes what was kept, each file at once, and ends the action; gives the files that
// failed. Nothing kept: nothing to do.
std::vector<ProfileWriteFailure> EndProfileAction();

}  // namespace platform
