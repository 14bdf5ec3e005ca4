// SPDX-License-Identifier: MIT
#include "platform/vcl/event_dispatch.h"

#include "platform/vcl/out_of_memory.h"

#include <new>
#include <utility>

namespace {

// Set before any code runs, so that the application's, handed in while the
// program's objects are made, stays.
constinit TEventErrorDisplay display;

void Show(std::exception_ptr Escaped) {
    try {
        std::rethrow_exception(Escaped);
    } catch (Exception& exception) {
        display.Show(&exception);
    } catch (const std::bad_alloc&) {
        EOutOfMemory exception;
        display.Show(&exception);
    } catch (const std::exception& other) {
        Exception exception(other.what());
        display.Show(&exception);
    } catch (...) {
        Exception exception("");
        display.Show(&exception);
    }
}

// Whether a handler runs, or the display of what one raised, on the
// window's thread.
bool busy = false;

// Holds `busy` for as long as it lives.
class TBusy {
  public:
    // Holders nest when a handler's exception is shown, so each puts back the value it found: the
    // inner one leaves `busy` true for the outer.
    TBusy() : was_(std::exchange(busy, true)) {}
    ~TBusy() { busy = was_; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

  private:
    bool was_;
};

} // namespace

void SetEventErrorDisplay(TEventErrorDisplay Display) noexcept {
    display = Display;
}

void CallEventHandler(const std::function<void()>& Handler) noexcept {
    if (busy) {
        return;
    }
    const TBusy running;
    try {
        Handler();
    } catch (...) {
        HandleEventException(std::current_exception());
    }
}

void HandleEventException(std::exception_ptr Escaped) noexcept {
    const TBusy showing;
    try {
        Show(Escaped);
    } catch (...) {
        display.Escape(std::current_exception());
    }
}
