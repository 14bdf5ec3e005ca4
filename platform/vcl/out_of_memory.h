// SPDX-License-Identifier: MIT
#pragma once

// The toolkit's exception for memory that ran out: what the message loop
// shows when an event handler ends in std::bad_alloc.

#include "platform/vcl/exception.h"

class EOutOfMemory : public Exception {
  public:
    EOutOfMemory() : Exception("Out of memory") {}
};
