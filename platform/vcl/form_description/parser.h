// SPDX-License-Identifier: MIT
#pragma once

// Reads the text of a form description into its tree:
//
//     object MainForm: TMainForm
//       Caption = 'Title'
//       Font.Style = [fsBold]
//       DesignSize = (640 480)
//       object Button1: TButton
//         Left = 0
//       end
//     end
//
// Values are integers, strings ('a' + 'b' across lines), identifiers, sets
// of identifiers and lists of values. Raises TFormError.

#include "platform/vcl/form_description/value_tree.h"

#include <string_view>

TFormObject ParseFormText(std::string_view Text);
