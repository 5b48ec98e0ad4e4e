// A program of the platform for the screen tests: quarle's start-up code around a window
// with a caption, an edit and a push button, which ends when its window closes.
#include <iostream>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "tests/screen/controls_probe.h"
#include "win16/windows.h"

namespace {

// Destroying the window posts the quit message with code 0. That ends the loop in ProbeMain, whose
// result is then 0.
LRESULT ProbeProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProc(hWnd, message, wParam, lParam);
}

INT ProbeMain(HINSTANCE hInstance, HINSTANCE, LPSTR, INT) {
  using namespace screen_test::probe;
  WNDCLASS window_class{};
  window_class.lpfnWndProc = ProbeProc;
  window_class.hInstance = hInstance;
  // The class cursor is the arrow, which the screen test expects over the caption.
  window_class.hCursor = LoadCursor(0, IDC_ARROW);
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  window_class.lpszClassName = "ControlsProbe";
  if (!RegisterClass(&window_class)) return 1;
  // The window has the size that the test passes as --screen, so it covers the platform's screen
  // from its top left corner. WS_VISIBLE shows it without a further call.
  const HWND main = CreateWindow("ControlsProbe", "Probe", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0,
                                 kWidth, kHeight, 0, 0, hInstance, nullptr);
  if (main == 0) return 1;
  // CreateWindow takes a width and a height, so the edges are subtracted: 180 - 20 by 64 - 40
  // makes an edit of 160 x 24. The argument after the parent is the child's id, here 1.
  CreateWindow("edit", "Text", WS_CHILD | WS_VISIBLE | WS_BORDER, kEdit.left, kEdit.top, kEdit.right - kEdit.left,
               kEdit.bottom - kEdit.top, main, 1, hInstance, nullptr);
  CreateWindow("button", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, kButton.left, kButton.top,
               kButton.right - kButton.left, kButton.bottom - kButton.top, main, 2, hInstance, nullptr);
  MSG msg{};
  // GetMessage returns 0 for the quit message, whose wParam carries the exit code.
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<INT>(msg.wParam);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return app::RunQuarle(args, &ProbeMain, std::cout, std::cerr);
}
