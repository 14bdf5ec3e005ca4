// SPDX-License-Identifier: MIT
#pragma once

// The file-open dialog, a component without a window of its own until it is
// shown. Its window is the layer's own (qt/open_dialog/open_dialog_window.h),
// the same on every desktop, and never waits for the file system.

#include "platform/vcl/component.h"

#include <memory>
#include <string>

class TOpenDialog : public TComponent {
  public:
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;

    // Shows the dialog modally over its owner form's window (without one,
    // the active window). True once the user has chosen a file, whose full
    // path FileName then holds; false when the dialog is cancelled or
    // closed, and at once, leaving the open dialog as it is, when it is
    // shown already. A typed name that is not there is said in the dialog,
    // which stays open.
    bool Execute();

    // Proposed when the dialog opens; the chosen file's full path after
    // (bytes, as the file system holds them). A path with a folder part
    // opens the dialog in that folder.
    std::string FileName;
    // Entries "description|patterns|description|patterns...", patterns
    // apart by ";"; a last text without description is its own. A pattern
    // matches without regard to case.
    std::string Filter;
    // The folder that the dialog opens in while FileName names none; none:
    // the current folder.
    std::string InitialDir;
    // The dialog's caption; none: "Open".
    std::string Title;

  private:
    // The window, made at the first showing and kept for the next, with
    // its size; it goes with the window it was shown over.
    struct TDialogWindow;
    std::unique_ptr<TDialogWindow> window_;
};
