// Makes the mode that a file is created with observable without a race: from the call on,
// the process may create a file with O_EXCL (as every temporary file is made) only with the
// one mode allowed; any other open of that kind fails with EACCES. The kernel checks the
// open call's own arguments, so a file made wider and narrowed afterwards cannot pass.
// For a child process of the test: it cannot be undone.
#pragma once

#include <sys/types.h>

namespace testing_support {

// False when the system lets the process install no such filter.
bool AllowExclusiveCreationOnlyWithMode(mode_t allowed);

}  // namespace testing_support
