// SPDX-License-Identifier: MIT
#pragma once

// What the controls show, read back from their widgets: a text box's lines,
// a grid's rows, the window that a control lies in. Programs on the layer
// read none of it.

#include "platform/vcl/control.h"
#include "platform/vcl/form.h"
#include "platform/vcl/memo.h"
#include "platform/vcl/string_grid.h"

#include <string>

namespace vcl_testing {

// The text box's lines, as typed and as added; "" for an index out of them.
int MemoLineCount(const TMemo& Memo);
std::string MemoLine(const TMemo& Memo, int Index);
// Empties the text box.
void ClearMemo(TMemo& Memo);

// The grid's rows, the fixed header row among them.
int GridRowCount(const TStringGrid& Grid);
int GridFixedRows(const TStringGrid& Grid);

// Whether the control shows in the form's window once that is shown: its
// widget lies there and is not hidden, as a control without a parent is.
bool ShowsIn(const TControl& Control, const TForm& Form);

} // namespace vcl_testing
