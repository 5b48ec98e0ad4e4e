#include "shell/scrnsave.h"

// The configuration dialog is made of the platform's standard controls only, so there is
// no class of the saver's own to register before it opens.
BOOL RegisterDialogClasses(HINSTANCE /*hInst*/) { return TRUE; }
