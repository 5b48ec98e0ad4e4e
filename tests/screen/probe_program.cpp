// quarle_screen_probe: the start-up code of quarle with a dialog of its own instead of the
// saver, so that the screen tests can see what a dialog gets from the SDL host. The command
// tail is the edit's first text; when the dialog ends, standard output gets "result N" and
// "text T" (UTF-8) on lines of their own.
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "platform/module_image.h"
#include "platform/text_encoding.h"

std::span<const platform::ResourceEntry> ProbeDialogResources();

namespace {

constexpr WORD DLG_PROBE = 100;
constexpr WORD ID_TEXT = 101;

std::string first_text;  // Windows-1252
std::string last_text;

BOOL ProbeDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    SetDlgItemText(hDlg, ID_TEXT, first_text.c_str());
    return TRUE;
  }
  if (message != WM_COMMAND || (wParam != IDOK && wParam != IDCANCEL)) return FALSE;
  char text[256] = {};
  GetDlgItemText(hDlg, ID_TEXT, text, sizeof text);
  last_text = text;
  EndDialog(hDlg, static_cast<INT>(wParam));
  return TRUE;
}

INT ProbeMain(HINSTANCE, HINSTANCE, LPSTR lpszCmdLine, INT) {
  static const platform::ModuleImage image = [] {
    platform::ModuleImage made{};
    made.module_name = "PROBE";
    made.resources = ProbeDialogResources();
    return made;
  }();
  first_text = lpszCmdLine;
  const HINSTANCE module = platform::LoadModuleImage(image);
  const INT result = DialogBox(module, MAKEINTRESOURCE(DLG_PROBE), 0, ProbeDialogProc);
  std::cout << "result " << result << "\ntext " << platform::Cp1252ToUtf8(last_text) << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return app::RunQuarle(args, &ProbeMain, std::cout, std::cerr);
}
