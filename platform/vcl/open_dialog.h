// SPDX-License-Identifier: MIT
#pragma once

// The file-open dialog, a component without a window of its own until it is
// shown. It is Qt's own dialog on every desktop.

#include "platform/vcl/component.h"

#include <memory>
#include <string>

class TOpenDialog : public TComponent {
  public:
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;

    // Shows the dialog modally over its owner form's window (without one,
    // the active window). True once the user has chosen a file, whose full
    // path FileName then holds (the file need not exist); false when the
    // dialog is cancelled or closed, and at once, leaving the open dialog
    // as it is, when it is shown already.
    bool Execute();

    // Proposed when the dialog opens; the chosen file's full path after.
    std::string FileName;
    // Entries "description|patterns|description|patterns...", patterns
    // apart by ";"; a last text without description is its own. A pattern
    // matches without regard to case.
    std::string Filter;
    // The folder that the dialog opens in; none: the current folder.
    std::string InitialDir;
    // The dialog's caption; none: "Open".
    std::string Title;
    // Where the component lay on its form at design; no effect.
    int Left = 0;
    int Top = 0;

  private:
    // Qt's dialog, made at the first showing and shown again at each one
    // after: making it and tearing it down at every choice took longer than
    // all that the choice is for.
    struct TNative;
    std::unique_ptr<TNative> native_;
};
