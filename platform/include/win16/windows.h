// The whole Win16 subset that the modules program against.
#pragma once

#include "win16/commdlg.h"
#include "win16/gdi.h"
#include "win16/kernel.h"
#include "win16/mmsystem.h"
#include "win16/types.h"
#include "win16/user.h"
