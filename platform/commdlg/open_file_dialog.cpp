// GetOpenFileName: the common open-file dialog.
//
// The dialog is the library's own template, run modally with its own procedure. A hook
// (OFN_ENABLEHOOK) sees every message first, WM_INITDIALOG with the OPENFILENAME record as
// lParam; what it answers with a value other than 0 the dialog leaves alone, so its
// WM_CTLCOLOR brushes colour the dialog.
#include <map>

#include "commdlg/chosen_path.h"
#include "commdlg/commdlg_module.h"
#include "commdlg/folder_listing.h"
#include "commdlg/folder_rows.h"
#include "commdlg/open_file_state.h"
#include "win16/windows.h"

namespace platform::commdlg {
namespace {

namespace fs = std::filesystem;

constexpr UINT DLG_OPENFILE = 100;
constexpr const char* kPathTooLong =
    "Der Pfad ist zu lang.\n\nW\xE4hlen Sie eine Datei mit k\xFCrzerem Namen oder in einem anderen Verzeichnis.";
constexpr const char* kDefaultTitle =
    "\xD6"
    "ffnen";

// Window to state, without owning: each OpenFileState is a local of GetOpenFileName. StartDialog
// enters it, and WM_NCDESTROY or the end of GetOpenFileName takes it out.
std::map<HWND, OpenFileState*>& OpenDialogs() {
  static std::map<HWND, OpenFileState*> dialogs;
  return dialogs;
}

// Null before WM_INITDIALOG has entered the dialog and after WM_NCDESTROY has removed it;
// OpenFileProc answers FALSE to messages outside that span.
OpenFileState* StateOf(HWND hDlg) {
  const auto found = OpenDialogs().find(hDlg);
  return found != OpenDialogs().end() ? found->second : nullptr;
}

std::string ItemText(HWND hDlg, INT id) {
  char text[1024] = {};
  GetDlgItemText(hDlg, id, text, sizeof text);
  return text;
}

// Strips spaces at both ends only: "  a b " has its first other character at 2 and its last at 4,
// so 3 characters from 2 give "a b". Text of nothing but spaces gives an empty string.
std::string Trimmed(std::string text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A typed pattern outranks the chosen file type. With no type selected (a negative index) or an
// empty filter list, "*.*" applies.
std::string CurrentPatterns(HWND hDlg, const OpenFileState& state) {
  if (!state.typed_patterns.empty()) return state.typed_patterns;
  const LRESULT index = SendDlgItemMessage(hDlg, cmb1, CB_GETCURSEL, 0, 0);
  if (index < 0 || static_cast<std::size_t>(index) >= state.types.size()) return "*.*";
  return state.types[static_cast<std::size_t>(index)].patterns;
}

void ListFiles(HWND hDlg, const OpenFileState& state) {
  SendDlgItemMessage(hDlg, lst1, LB_RESETCONTENT, 0, 0);
  const std::string patterns = CurrentPatterns(hDlg, state);
  for (const std::string& name : FilesIn(state.folder))
    if (MatchesPatterns(name, patterns))
      SendDlgItemMessage(hDlg, lst1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

// The folder's ancestors from the root down, open, then its own folders, closed; each row
// knows its depth, by which it is indented.
void ListFolders(HWND hDlg, OpenFileState& state) {
  SendDlgItemMessage(hDlg, lst2, LB_RESETCONTENT, 0, 0);
  // Cleared together with the list box: a row's index is also the index of its path in
  // folder_entries, which Accept and FolderListCommand rely on. Both are filled by the same
  // lambda, so rows must stay in the order they are added.
  state.folder_entries.clear();
  const auto add = [&](const fs::path& path, const std::string& name, std::size_t depth, bool open) {
    const LRESULT index = SendDlgItemMessage(hDlg, lst2, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendDlgItemMessage(hDlg, lst2, LB_SETITEMDATA, static_cast<WPARAM>(index),
                       static_cast<LPARAM>(FolderRowData(depth, open)));
    state.folder_entries.push_back(path);
  };
  fs::path at = state.folder.root_path();
  add(at, "/", 0, true);
  std::size_t depth = 0;
  // For /usr/share the rows are "/" at depth 0, "usr" at 1 and "share" at 2, and the folders
  // inside it follow at depth 3.
  for (const fs::path& part : state.folder.relative_path()) {
    at /= part;
    add(at, ProgramPath(part).value_or("?"), ++depth, true);
  }
  // There is one open row for each depth from 0, so the current folder's depth is also its row.
  SendDlgItemMessage(hDlg, lst2, LB_SETCURSEL, static_cast<WPARAM>(depth), 0);
  for (const std::string& name : FoldersIn(state.folder)) add(state.folder / SystemPath(name), name, depth + 1, false);
}

// The place that holds the folder: the one with the longest path that is a prefix of it.
void SelectPlace(HWND hDlg, const OpenFileState& state) {
  std::size_t best = 0, best_length = 0;
  const std::string folder = state.folder.string();
  for (std::size_t i = 0; i < state.places.size(); ++i) {
    std::string place = state.places[i].string();
    // The closing slash on both sides makes the prefix end at a whole name: /mnt/cd holds /mnt/cd
    // itself and /mnt/cd/data, but not /mnt/cdrom. If no place matches, the first row is selected.
    if (place.back() != '/') place += '/';
    if ((folder + "/").rfind(place, 0) == 0 && place.size() > best_length) {
      best = i;
      best_length = place.size();
    }
  }
  SendDlgItemMessage(hDlg, cmb2, CB_SETCURSEL, static_cast<WPARAM>(best), 0);
}

// Checks the folder before changing anything, so after a false result the dialog still shows the
// former folder. The error_code makes a folder that cannot be examined count as no directory
// instead of throwing.
bool OpenFolder(HWND hDlg, OpenFileState& state, const fs::path& folder) {
  std::error_code error;
  const std::optional<std::string> shown = ProgramPath(folder);
  if (!shown || !fs::is_directory(folder, error)) return false;
  // Copied before the lists are refilled: the argument may refer to an element of folder_entries,
  // which ListFolders clears. The three calls below read the folder from the state.
  state.folder = folder;
  SetDlgItemText(hDlg, stc1, shown->c_str());
  ListFolders(hDlg, state);
  ListFiles(hDlg, state);
  SelectPlace(hDlg, state);
  return true;
}

void FillTypes(HWND hDlg, OpenFileState& state) {
  state.types = ReadFilter(state.ofn->lpstrFilter);
  for (const FileType& type : state.types)
    SendDlgItemMessage(hDlg, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type.description.c_str()));
  // The filter index counts from 1 and the combo box from 0: with three types, 2 selects row 1,
  // while 0 or 4 falls back to row 0.
  const DWORD index = state.ofn->nFilterIndex;
  SendDlgItemMessage(hDlg, cmb1, CB_SETCURSEL, index >= 1 && index <= state.types.size() ? index - 1 : 0, 0);
}

void FillPlaces(HWND hDlg, OpenFileState& state) {
  state.places = Places();
  for (const fs::path& place : state.places) {
    const std::string name = ProgramPath(place).value_or("?");
    SendDlgItemMessage(hDlg, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
}

// The initial name: a path whose folder exists opens that folder with the bare name shown.
void ShowInitialName(HWND hDlg, OpenFileState& state) {
  const OPENFILENAME& ofn = *state.ofn;
  const std::string initial = ofn.lpstrFile != nullptr ? std::string(ofn.lpstrFile) : std::string();
  fs::path folder = StartingFolder();
  if (ofn.lpstrInitialDir != nullptr && *ofn.lpstrInitialDir != '\0')
    folder = ResolveTyped(ofn.lpstrInitialDir, folder);
  // If the folder part of the name does not exist, the name field keeps the whole initial text.
  std::string name = initial;
  if (const std::size_t slash = initial.rfind('/'); slash != std::string::npos) {
    std::error_code error;
    // The slash stays with the folder part, so "/a.dat" yields "/" and not an empty folder.
    // "maps/a.dat" splits into "maps/" and "a.dat", and a relative folder is resolved against the
    // initial directory.
    const fs::path initial_folder = ResolveTyped(initial.substr(0, slash + 1), folder);
    if (fs::is_directory(initial_folder, error)) {
      folder = initial_folder;
      name = initial.substr(slash + 1);
    }
  }
  // The root is the fallback, so that the lists are filled even when the wanted folder is gone.
  if (!OpenFolder(hDlg, state, folder)) OpenFolder(hDlg, state, "/");
  SetDlgItemText(hDlg, edt1, name.c_str());
  // 1023 characters and the closing zero just fill the buffer of ItemText.
  SendDlgItemMessage(hDlg, edt1, EM_LIMITTEXT, 1023, 0);
}

void Initialize(HWND hDlg, OpenFileState& state) {
  const OPENFILENAME& ofn = *state.ofn;
  SetWindowText(hDlg, ofn.lpstrTitle != nullptr ? ofn.lpstrTitle : kDefaultTitle);
  if (ofn.Flags & OFN_HIDEREADONLY) ShowWindow(GetDlgItem(hDlg, chx1), SW_HIDE);
  // Set even when the box is hidden, because Accept writes its state back into the caller's flags.
  CheckDlgButton(hDlg, chx1, (ofn.Flags & OFN_READONLY) ? 1 : 0);
  // Types and places go in before the first folder opens: listing files reads the selected type,
  // and SelectPlace selects a row among the places.
  FillTypes(hDlg, state);
  FillPlaces(hDlg, state);
  ShowInitialName(hDlg, state);
}

void SelectName(HWND hDlg) {
  SetFocus(GetDlgItem(hDlg, edt1));
  // The range runs from 0 in the low word to 0x7FFF in the high word, past the 1023 characters the
  // field takes, so it covers the whole text.
  SendDlgItemMessage(hDlg, edt1, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
}

// OK, Return, or a double click on a file: a pattern lists the files it matches, a folder
// opens, and any other name is the choice, refused only when the caller's buffer is too small.
void Accept(HWND hDlg, OpenFileState& state) {
  // With the focus in the folder list, OK opens the selected folder; the name field is not read
  // and the dialog stays open.
  if (GetFocus() == GetDlgItem(hDlg, lst2)) {
    const LRESULT index = SendDlgItemMessage(hDlg, lst2, LB_GETCURSEL, 0, 0);
    if (index >= 0 && static_cast<std::size_t>(index) < state.folder_entries.size())
      OpenFolder(hDlg, state, state.folder_entries[static_cast<std::size_t>(index)]);
    return;
  }
  const std::string typed = Trimmed(ItemText(hDlg, edt1));
  if (typed.empty()) return;
  if (IsPattern(typed)) {
    // Kept in the state, so the pattern also filters folders opened later, until ChooseType clears
    // it.
    state.typed_patterns = typed;
    ListFiles(hDlg, state);
    SelectName(hDlg);
    return;
  }
  const fs::path path = ResolveTyped(typed, state.folder);
  std::error_code error;
  if (fs::is_directory(path, error)) {
    // The typed folder has been used up; with the field empty, another OK does nothing.
    if (OpenFolder(hDlg, state, path)) SetDlgItemText(hDlg, edt1, "");
    return;
  }
  const std::optional<std::string> shown = ProgramPath(path);
  const std::string chosen = WithDefaultExtension(shown.value_or(typed), state.ofn->lpstrDefExt);
  // The caller's record gets its filter index and read-only flag only once the path has been
  // returned. On failure the dialog stays open with the name selected for another try.
  if (!ReturnPath(chosen, *state.ofn)) {
    char title[256] = {};
    GetWindowText(hDlg, title, sizeof title);
    MessageBox(hDlg, kPathTooLong, title, MB_OK | MB_ICONEXCLAMATION);
    SelectName(hDlg);
    return;
  }
  const LRESULT type = SendDlgItemMessage(hDlg, cmb1, CB_GETCURSEL, 0, 0);
  // Back to counting from 1: row 0 is returned as 1.
  if (type >= 0) state.ofn->nFilterIndex = static_cast<DWORD>(type + 1);
  if (IsDlgButtonChecked(hDlg, chx1))
    state.ofn->Flags |= OFN_READONLY;
  else
    state.ofn->Flags &= ~OFN_READONLY;
  EndDialog(hDlg, TRUE);
}

void FileListCommand(HWND hDlg, OpenFileState& state, WORD code) {
  const LRESULT index = SendDlgItemMessage(hDlg, lst1, LB_GETCURSEL, 0, 0);
  if (index < 0) return;
  char name[1024] = {};
  SendDlgItemMessage(hDlg, lst1, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(name));
  // The name must be in the field before Accept runs, since Accept reads its choice from there. A
  // single click stops after this step.
  SetDlgItemText(hDlg, edt1, name);
  if (code == LBN_DBLCLK) Accept(hDlg, state);
}

void FolderListCommand(HWND hDlg, OpenFileState& state, WORD code) {
  if (code != LBN_DBLCLK) return;
  const LRESULT index = SendDlgItemMessage(hDlg, lst2, LB_GETCURSEL, 0, 0);
  if (index >= 0 && static_cast<std::size_t>(index) < state.folder_entries.size())
    OpenFolder(hDlg, state, state.folder_entries[static_cast<std::size_t>(index)]);
}

// Another file type: its patterns replace what the name field held, and list the files.
void ChooseType(HWND hDlg, OpenFileState& state) {
  // Cleared first, as CurrentPatterns would otherwise return the typed pattern instead of those of
  // the new type.
  state.typed_patterns.clear();
  SetDlgItemText(hDlg, edt1, CurrentPatterns(hDlg, state).c_str());
  ListFiles(hDlg, state);
}

void Command(HWND hDlg, OpenFileState& state, WPARAM id, WORD code) {
  switch (id) {
    case IDOK: Accept(hDlg, state); break;
    case IDCANCEL: EndDialog(hDlg, FALSE); break;
    case lst1:
      if (code == LBN_SELCHANGE || code == LBN_DBLCLK) FileListCommand(hDlg, state, code);
      break;
    case lst2: FolderListCommand(hDlg, state, code); break;
    case cmb1:
      if (code == CBN_SELCHANGE) ChooseType(hDlg, state);
      break;
    case cmb2:
      if (code == CBN_SELCHANGE) {
        const LRESULT index = SendDlgItemMessage(hDlg, cmb2, CB_GETCURSEL, 0, 0);
        if (index >= 0 && static_cast<std::size_t>(index) < state.places.size())
          OpenFolder(hDlg, state, state.places[static_cast<std::size_t>(index)]);
      }
      break;
    default: break;
  }
}

// lpfnHook counts only when the flag is set; otherwise the result is null and callers skip the
// hook.
LPOFNHOOKPROC HookOf(const OPENFILENAME& ofn) { return (ofn.Flags & OFN_ENABLEHOOK) ? ofn.lpfnHook : nullptr; }

BOOL StartDialog(HWND hDlg, WPARAM wParam, OpenFileState& state) {
  // Entered before the controls are filled, so that messages reaching OpenFileProc during
  // Initialize already find their state.
  OpenDialogs()[hDlg] = &state;
  Initialize(hDlg, state);
  BOOL focus_first = TRUE;
  // The hook runs after Initialize, so it finds the controls filled and can change them.
  if (const LPOFNHOOKPROC hook = HookOf(*state.ofn))
    focus_first = hook(hDlg, WM_INITDIALOG, wParam, reinterpret_cast<LPARAM>(state.ofn)) != 0 ? TRUE : FALSE;
  // A hook that answers FALSE has not necessarily placed the focus: the name field gets it.
  if (!focus_first && (GetFocus() == 0 || GetParent(GetFocus()) != hDlg)) SelectName(hDlg);
  // TRUE lets the dialog manager set the initial focus; FALSE leaves it where it now is.
  return focus_first;
}

BOOL OpenFileProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only here does lParam carry the state, passed on by DialogBoxParam; other messages look it up
  // by window.
  if (message == WM_INITDIALOG) return StartDialog(hDlg, wParam, *reinterpret_cast<OpenFileState*>(lParam));
  OpenFileState* state = StateOf(hDlg);
  if (state == nullptr) return FALSE;
  if (const LPOFNHOOKPROC hook = HookOf(*state->ofn))
    if (const UINT answer = hook(hDlg, message, wParam, lParam); answer != 0) return static_cast<BOOL>(answer);
  if (message == WM_COMMAND) {
    // In 16-bit Windows WM_COMMAND has the control's id in wParam and the notification code in the
    // high word of lParam.
    Command(hDlg, *state, wParam, HIWORD(static_cast<DWORD>(lParam)));
    return TRUE;
  }
  if (message == WM_DRAWITEM && wParam == lst2) {
    DrawFolderRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message == WM_NCDESTROY) OpenDialogs().erase(hDlg);
  return FALSE;
}

}  // namespace
}  // namespace platform::commdlg

using namespace platform::commdlg;

BOOL GetOpenFileName(LPOPENFILENAME ofn) {
  if (ofn == nullptr || ofn->lStructSize != sizeof(OPENFILENAME)) return FALSE;
  // May live on the stack because DialogBoxParam returns only when the modal dialog has ended.
  OpenFileState state;
  state.ofn = ofn;
  const INT result = DialogBoxParam(CommdlgInstance(), MAKEINTRESOURCE(DLG_OPENFILE), ofn->hwndOwner, OpenFileProc,
                                    reinterpret_cast<LPARAM>(&state));
  // Removes an entry that WM_NCDESTROY left behind, which happens when the hook answers that
  // message itself. It would otherwise point to a state that no longer exists.
  std::erase_if(OpenDialogs(), [&](const auto& entry) { return entry.second == &state; });
  // A dialog that could not be created returns a value other than TRUE and counts as cancelled.
  return result == TRUE ? TRUE : FALSE;
}
