// SPDX-License-Identifier: MIT
#pragma once

// Builds a form from its stored form description: creates the components in
// stored order, sets every stored property, binds the published fields and
// event handlers by name. A description that cannot be read raises an
// Exception that names the line and what is wrong; the form is then left
// half built and is to be freed.

#include "platform/vcl/form.h"
#include "platform/vcl/published.h"

#include <string_view>

// Reads `Text`; `Source` names it in messages.
void ReadForm(TForm& Form, const TFormClass& Class, std::string_view Text, std::string_view Source);

// Reads the resource named after the class, in capitals (TMAINFORM for TMainForm).
void ReadFormResource(TForm& Form, const TFormClass& Class);
