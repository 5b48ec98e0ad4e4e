// The rows of the open-file dialog's folder list, which the dialog draws itself: each folder
// indented by its depth behind an open folder (the way down to the current one) or a closed
// one (the folders in it), then its name.
#pragma once

#include "win16/windows.h"

namespace platform::commdlg {

// The row's item data: its depth and whether its folder is shown open.
DWORD FolderRowData(std::size_t depth, bool open);

// Draws the row that WM_DRAWITEM describes, with the name the list holds for it.
void DrawFolderRow(const DRAWITEMSTRUCT& item);

}  // namespace platform::commdlg
