// SPDX-License-Identifier: MIT
#pragma once

// The toolkit's exception: a message for the user. The message loop shows one
// that escapes an event handler and goes on.

#include "platform/vcl/component.h"

#include <string>

class Exception : public TObject {
  public:
    explicit Exception(std::string Msg) : Message(std::move(Msg)) {}

    std::string Message;
};
