// The temporary files that are being written now, so that an end signal can remove them
// before the program goes: a signal handler may only unlink what it finds in plain memory.
#pragma once

namespace platform::pending_temporaries {

// Keeps `path` until Forget; a slot, or -1 when every slot is taken (the file is then left
// to the program's own clean-up).
int Remember(const char* path);
void Forget(int slot);

}  // namespace platform::pending_temporaries
