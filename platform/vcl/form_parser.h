#pragma once

// Reads the text of a form description into its tree:
//
//     object Form1: TForm1
//       Caption = 'Title'
//       Font.Style = [fsBold]
//       DesignSize = (728 325)
//       object Memo1: TMemo
//         Left = 0
//       end
//     end
//
// Values are integers, strings ('a' + 'b' across lines), identifiers, sets
// of identifiers and lists of values. Raises TFormError.

#include "platform/vcl/form_value.h"

#include <string_view>

TFormObject ParseFormText(std::string_view Text);
