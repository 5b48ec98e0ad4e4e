// The system's stock icons, drawn by the platform itself.
#pragma once

#include <optional>

#include "win16/gdi.h"
#include "win16/user.h"

namespace platform::user {

// The numbers of IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION and IDI_ASTERISK.
constexpr WORD kStockApplication = 32512;
constexpr WORD kStockHand = 32513;
constexpr WORD kStockQuestion = 32514;
constexpr WORD kStockExclamation = 32515;
constexpr WORD kStockAsterisk = 32516;

// Draws stock icon `id` with its top left corner at (x, y); false for an id that is none.
bool DrawStockIcon(HDC hdc, INT x, INT y, WORD id);

}  // namespace platform::user
