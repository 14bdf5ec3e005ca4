#include "platform/vcl/event_dispatch.h"

#include "platform/vcl/application.h"

void CallEventHandler(const std::function<void()>& Handler) noexcept {
    try {
        Handler();
    } catch (...) {
        HandleEventException(std::current_exception());
    }
}

void HandleEventException(std::exception_ptr Escaped) noexcept {
    try {
        try {
            std::rethrow_exception(Escaped);
        } catch (Exception& exception) {
            Application->ShowException(&exception);
        }
    } catch (...) {
        Application->EscapeLoop(std::current_exception());
    }
}
