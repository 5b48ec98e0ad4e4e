// The program's own data as a fresh start leaves it, for tests that run the program's
// modules again and again in one process.
#pragma once

namespace testing_support {

// Zeroes every global and static of the shell and the saver that a run changes, as the
// loader does when it gives a new copy of the program its data segment.
void ResetProgramData();

}  // namespace testing_support
