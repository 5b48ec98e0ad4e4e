// The message filters and procedure instances, as USER's reset sees them.
#pragma once

namespace platform::user {

void ResetHooks();
void ResetProcInstances();

}  // namespace platform::user
