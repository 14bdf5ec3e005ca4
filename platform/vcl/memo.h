// SPDX-License-Identifier: MIT
#pragma once

// A multi-line text box: the user can type into it, it wraps long lines at
// its width and has no scroll bars. A line added to it is brought into view,
// with the caret after it.

#include "platform/vcl/control.h"
#include "platform/vcl/strings.h"

#include <memory>

class TMemo : public TControl {
  public:
    explicit TMemo(TComponent* AOwner);
    ~TMemo() override;

    // The lines of the text, as typed and as added; the memo owns them.
    const std::unique_ptr<TStrings> Lines;
};
