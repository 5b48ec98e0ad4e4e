// The end of a program's windows when the run ends under it.
#pragma once

namespace platform::user {

// Destroys every top-level window, with the messages of DestroyWindow, so that each releases
// what it holds, as when a task ends.
void DestroyTopLevelWindows();

}  // namespace platform::user
