// SDL turns SIGINT and SIGTERM into SDL_QUIT, which ends the run cleanly through the
// platform, but only where the signal still has its default action when SDL starts.
#pragma once

namespace host {

// Gives those two signals back their default action, unless they are ignored (nohup, a
// background job): a handler that the start-up code installed for runs without a host of
// their own gives way to SDL's.
void LeaveEndSignalsToSdl();

}  // namespace host
