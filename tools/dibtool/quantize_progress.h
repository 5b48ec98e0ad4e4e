// The progress dialog of a colour reduction: a modeless dialog of dibtool's own, run by
// DlgConversion, whose control 102 MedianCut fills with its percentage. On a terminal,
// standard error shows each new percentage in one line that it overwrites in place.
#pragma once

#include "win16/windows.h"

namespace dibtool {

class QuantizeProgress {
 public:
  // Opens the dialog and makes it hDlg, the window MedianCut reports to.
  QuantizeProgress();
  QuantizeProgress(const QuantizeProgress&) = delete;
  QuantizeProgress& operator=(const QuantizeProgress&) = delete;
  // Closes the dialog (hDlg 0 again) and ends the terminal line.
  ~QuantizeProgress();

  HWND dialog() const { return dialog_; }
  // Shows 100: the run is over, even where boxes emptied early and made fewer calls.
  void finish();

 private:
  HWND dialog_ = 0;
};

}  // namespace dibtool
