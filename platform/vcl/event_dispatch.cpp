// SPDX-License-Identifier: MIT
#include "platform/vcl/event_dispatch.h"

#include "platform/vcl/application.h"
#include "platform/vcl/out_of_memory.h"

#include <new>

namespace {

void Show(std::exception_ptr Escaped) {
    try {
        std::rethrow_exception(Escaped);
    } catch (Exception& exception) {
        Application->ShowException(&exception);
    } catch (const std::bad_alloc&) {
        EOutOfMemory exception;
        Application->ShowException(&exception);
    } catch (const std::exception& other) {
        Exception exception(other.what());
        Application->ShowException(&exception);
    } catch (...) {
        Exception exception("");
        Application->ShowException(&exception);
    }
}

} // namespace

void CallEventHandler(const std::function<void()>& Handler) noexcept {
    try {
        Handler();
    } catch (...) {
        HandleEventException(std::current_exception());
    }
}

void HandleEventException(std::exception_ptr Escaped) noexcept {
    try {
        Show(Escaped);
    } catch (...) {
        Application->EscapeLoop(std::current_exception());
    }
}
