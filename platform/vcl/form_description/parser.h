// SPDX-License-Identifier: MIT
#pragma once

// Reads the text of a form description into its tree:
//
//     object MainForm: TMainForm
//       Caption = 'Title'
//       Anchors = [akLeft, akTop]
//       DesignSize = (640 480)
//       object Button1: TButton
//         Left = 0
//       end
//     end
//
// Values are integers, strings ('a' + 'b' across lines), identifiers, sets
// of identifiers and lists of values. Objects and values nest 32 levels deep
// at most: the form is the first, a property's value is one deeper than its
// object, a list's item one deeper than its list. Raises TFormError.

#include "platform/vcl/form_description/value_tree.h"

#include <string_view>

TFormObject ParseFormText(std::string_view Text);
