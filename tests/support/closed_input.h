// SPDX-License-Identifier: MIT
#pragma once

// Standard input closed for a while, as for a program started with `<&-`:
// the next descriptor that the process opens is 0. It is given back, as it
// was, when the object goes, also when the test failed.

#include <fcntl.h>
#include <unistd.h>

class StandardInputClosed {
  public:
    StandardInputClosed() : kept_(::fcntl(0, F_DUPFD_CLOEXEC, 3)) { ::close(0); }
    ~StandardInputClosed() {
        if (kept_ >= 0) {
            ::dup2(kept_, 0);
            ::close(kept_);
        }
    }
    StandardInputClosed(const StandardInputClosed&) = delete;
    StandardInputClosed& operator=(const StandardInputClosed&) = delete;

    // Descriptor 0 is free (nothing opened since holds it).
    static bool free() { return ::fcntl(0, F_GETFD) == -1; }

  private:
    int kept_;
};
