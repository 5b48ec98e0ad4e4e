// CreateDialog, DialogBox and their Param and Indirect forms, EndDialog.
//
// A dialog is made from its template: the dialog window (the standard dialog class unless the
// template names another), its font, one child window per item in template order, then
// WM_INITDIALOG; when that answers TRUE the first tab stop gets the focus. A modal dialog
// runs its own message loop until EndDialog: the owner is disabled meanwhile, every message
// is offered to the message filters (MSGF_DIALOGBOX) and then to the dialog's keyboard
// interface, and messages of every other window are dispatched as usual.
#include <optional>
#include <string>
#include <utility>

#include "platform/memory_diagnostics.h"
#include "platform/text_encoding.h"
#include "user/dialog_navigation.h"
#include "user/dialog_state.h"
#include "user/dialog_template.h"
#include "user/modal_dialog.h"
#include "user/profile_action_end.h"
#include "user/window_tree.h"
#include "win16/kernel.h"

namespace platform::user {
namespace {

using dialog::DialogTemplate;
using dialog::ItemTemplate;

// Win16 keeps a template within one segment.
constexpr std::size_t kLargestTemplate = 0x10000;

struct DialogRequest {
  HINSTANCE instance;
  HWND owner;
  DLGPROC procedure;
  LPARAM init_param;
  trace::Value template_id;
  bool modal;
};

trace::Value TemplateIdOf(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return static_cast<int64_t>(reinterpret_cast<uintptr_t>(name));
  return Cp1252ToUtf8(name);  // the trace speaks UTF-8
}

std::optional<DialogTemplate> ReadTemplateBlock(HGLOBAL block) {
  const DWORD size = GlobalSize(block);
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
  if (bytes == nullptr) return std::nullopt;
  std::optional<DialogTemplate> read = dialog::ReadDialogTemplate({bytes, size});
  GlobalUnlock(block);
  return read;
}

std::optional<DialogTemplate> ReadTemplateResource(HINSTANCE instance, LPCSTR name) {
  if (name == nullptr) return std::nullopt;
  const HRSRC resource = FindResource(instance, name, RT_DIALOG);
  const HGLOBAL block = resource != 0 ? LoadResource(instance, resource) : 0;
  if (block == 0) return std::nullopt;
  std::optional<DialogTemplate> read = ReadTemplateBlock(block);
  FreeResource(block);
  return read;
}

// A template in memory is bounded by the global block that holds it, if one does.
std::optional<DialogTemplate> ReadTemplateAt(const void* address) {
  if (address == nullptr) return std::nullopt;
  const auto* begin = static_cast<const uint8_t*>(address);
  if (const std::optional<BlockExtent> block = FindGlobalBlock(address))
    return dialog::ReadDialogTemplate({begin, static_cast<std::size_t>(block->end - begin)});
  return dialog::ReadDialogTemplate({begin, kLargestTemplate});
}

// A template's position is in the owner's client area unless DS_ABSALIGN puts it on the screen.
RECT DialogRect(const DialogTemplate& dialog, const DialogUnits& units, HWND owner) {
  RECT rect = DialogUnitsToPixels(units, dialog.x, dialog.y, dialog.cx, dialog.cy);
  if (owner == 0 || (dialog.style & DS_ABSALIGN) || (dialog.style & WS_CHILD)) return rect;
  POINT origin{0, 0};
  ClientToScreen(owner, &origin);
  return {static_cast<int16_t>(rect.left + origin.x), static_cast<int16_t>(rect.top + origin.y),
          static_cast<int16_t>(rect.right + origin.x), static_cast<int16_t>(rect.bottom + origin.y)};
}

// An item's text as CreateWindow takes it; a number (an icon's id) as "#123".
std::string ItemText(const ItemTemplate& item) {
  return item.text.number ? "#" + std::to_string(*item.text.number) : item.text.name;
}

bool CreateControl(HWND hDlg, const ItemTemplate& item, const DialogState& state, HINSTANCE instance) {
  const RECT rect = DialogUnitsToPixels(state.units, item.x, item.y, item.cx, item.cy);
  void* creation_data = item.creation_data.empty() ? nullptr : const_cast<BYTE*>(item.creation_data.data());
  const HWND control =
      CreateWindowEx(0, item.class_name.c_str(), ItemText(item).c_str(), item.style | WS_CHILD, rect.left, rect.top,
                     rect.right - rect.left, rect.bottom - rect.top, hDlg, item.id, instance, creation_data);
  if (control == 0) return false;
  SendToBottom(control);  // the controls keep the template's order
  if (state.font != 0) SendMessage(control, WM_SETFONT, state.font, FALSE);
  return true;
}

bool CreateControls(HWND hDlg, const DialogTemplate& dialog, HINSTANCE instance) {
  for (const ItemTemplate& item : dialog.items) {
    const DialogState* state = FindDialog(hDlg);
    if (state == nullptr || !CreateControl(hDlg, item, *state, instance)) return false;
  }
  return true;
}

// WM_INITDIALOG, and the focus on the first tab stop when it answers TRUE.
void InitializeDialog(HWND hDlg, LPARAM init_param) {
  const HWND first = GetNextDlgTabItem(hDlg, 0, FALSE);
  const LRESULT set_focus = SendMessage(hDlg, WM_INITDIALOG, first, init_param);
  DialogState* state = FindDialog(hDlg);
  if (state == nullptr) return;
  state->initializing = false;
  if (set_focus != 0 && first != 0 && !state->ended) SetDialogFocus(hDlg, first);
}

HWND CreateFromTemplate(const DialogTemplate& dialog, const DialogRequest& request) {
  const DialogFont font = OpenDialogFont(dialog.style, dialog.point_size, dialog.face_name.c_str());
  const RECT rect = DialogRect(dialog, font.units, request.owner);
  const LPCSTR class_name = dialog.class_name.empty() ? DialogClassName() : dialog.class_name.c_str();
  const DWORD ex_style = (dialog.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
  // The template gives the client area; the frame comes around it, right and below.
  RECT outer{0, 0, static_cast<int16_t>(rect.right - rect.left), static_cast<int16_t>(rect.bottom - rect.top)};
  AdjustWindowRectEx(&outer, dialog.style, FALSE, ex_style);
  const HWND hDlg =
      CreateWindowEx(ex_style, class_name, dialog.caption.c_str(), dialog.style & ~WS_VISIBLE, rect.left, rect.top,
                     outer.right - outer.left, outer.bottom - outer.top, request.owner, 0, request.instance, nullptr);
  if (hDlg == 0) {
    CloseDialogFont(font.font);
    return 0;
  }
  DialogState& state = AddDialog(hDlg);
  state.procedure = request.procedure;
  state.units = font.units;
  state.font = font.font;
  state.template_id = request.template_id;
  state.modal = request.modal;
  if (font.font != 0) SendMessage(hDlg, WM_SETFONT, font.font, FALSE);
  if (!CreateControls(hDlg, dialog, request.instance)) {
    DestroyWindow(hDlg);
    return 0;
  }
  if (DialogState* created = FindDialog(hDlg)) created->default_id = InitialDefaultId(hDlg);
  trace::Event("dialog", {{"id", request.template_id}});
  InitializeDialog(hDlg, request.init_param);
  const DialogState* initialized = FindDialog(hDlg);
  if (initialized == nullptr) return 0;
  if ((dialog.style & WS_VISIBLE) && !initialized->ended) {
    ShowWindow(hDlg, SW_SHOWNORMAL);
    UpdateWindow(hDlg);
  }
  return hDlg;
}

HWND CreateModeless(std::optional<DialogTemplate> dialog, const DialogRequest& request) {
  return dialog ? CreateFromTemplate(*dialog, request) : 0;
}

// The owner gets its input back before the dialog goes, so that it is activated again.
void ReleaseOwner(DialogState& state) {
  if (state.disabled_owner == 0) return;
  EnableWindow(std::exchange(state.disabled_owner, 0), TRUE);
}

void RunModalLoop(HWND hDlg) {
  if (const DialogState* state = FindDialog(hDlg); state != nullptr && !state->ended && !IsWindowVisible(hDlg))
    ShowWindow(hDlg, SW_SHOWNORMAL);
  for (const DialogState* state = FindDialog(hDlg); state != nullptr && !state->ended; state = FindDialog(hDlg)) {
    MSG msg;
    if (!GetMessage(&msg, 0, 0, 0)) {
      PostQuitMessage(static_cast<INT>(msg.wParam));  // the program's own loop ends on it too
      return;
    }
    if (CallMsgFilter(&msg, MSGF_DIALOGBOX)) continue;
    if (!HandleDialogMessage(hDlg, msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

INT RunModal(std::optional<DialogTemplate> dialog, DialogRequest request) {
  if (!dialog) return -1;
  const HWND owner = TopLevelOf(request.owner);
  const bool disable_owner = owner != 0 && IsWindowEnabled(owner);
  if (disable_owner) EnableWindow(owner, FALSE);
  request.modal = true;
  const HWND hDlg = CreateFromTemplate(*dialog, request);
  if (hDlg == 0) {
    if (disable_owner) EnableWindow(owner, TRUE);
    return -1;
  }
  if (disable_owner) FindDialog(hDlg)->disabled_owner = owner;
  RunModalLoop(hDlg);
  EndProfileActionTellingUser(hDlg);  // what its OK stored, while the dialog still stands
  INT result = 0;                     // the dialog went without EndDialog: the run is ending
  if (DialogState* state = FindDialog(hDlg)) {
    result = state->result;
    ReleaseOwner(*state);
  } else if (disable_owner && IsWindow(owner)) {
    EnableWindow(owner, TRUE);
  }
  DestroyWindow(hDlg);
  trace::Event("enddialog", {{"id", request.template_id}, {"result", static_cast<int64_t>(result)}});
  return result;
}

}  // namespace

INT RunModalDialog(const DialogTemplate& dialog, HWND owner, DLGPROC procedure, LPARAM init_param) {
  return RunModal(dialog, {0, owner, procedure, init_param, nullptr, true});
}

}  // namespace platform::user

using namespace platform::user;

INT DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc, LPARAM initParam) {
  return RunModal(ReadTemplateResource(instance, templateName),
                  {instance, owner, dialogProc, initParam, TemplateIdOf(templateName), true});
}

INT DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc) {
  return DialogBoxParam(instance, templateName, owner, dialogProc, 0);
}

INT DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner, DLGPROC dialogProc,
                           LPARAM initParam) {
  return RunModal(ReadTemplateBlock(dialogTemplate), {instance, owner, dialogProc, initParam, nullptr, true});
}

INT DialogBoxIndirect(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner, DLGPROC dialogProc) {
  return DialogBoxIndirectParam(instance, dialogTemplate, owner, dialogProc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc, LPARAM initParam) {
  return CreateModeless(ReadTemplateResource(instance, templateName),
                        {instance, owner, dialogProc, initParam, TemplateIdOf(templateName), false});
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc) {
  return CreateDialogParam(instance, templateName, owner, dialogProc, 0);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC dialogProc,
                               LPARAM initParam) {
  return CreateModeless(ReadTemplateAt(dialogTemplate), {instance, owner, dialogProc, initParam, nullptr, false});
}

HWND CreateDialogIndirect(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC dialogProc) {
  return CreateDialogIndirectParam(instance, dialogTemplate, owner, dialogProc, 0);
}

// The dialog is hidden at once and its owner enabled again; a modal dialog's loop ends and
// DialogBox gives `result`.
void EndDialog(HWND hDlg, INT result) {
  DialogState* state = FindDialog(hDlg);
  if (state == nullptr || state->ended) return;
  state->ended = true;
  state->result = result;
  ReleaseOwner(*state);
  if (!state->modal)
    platform::trace::Event("enddialog", {{"id", state->template_id}, {"result", static_cast<int64_t>(result)}});
  ShowWindow(hDlg, SW_HIDE);
}
