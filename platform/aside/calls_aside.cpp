// SPDX-License-Identifier: MIT
#include "platform/aside/calls_aside.h"

#include "platform/aside/testing/calls_aside_count.h"

#include <atomic>
#include <system_error>
#include <thread>
#include <utility>

namespace {

std::atomic<int> running{0};

} // namespace

AsideStart StartAside(std::function<void()> Call, std::function<void()> Then) {
    // Taken before the thread starts, so that no two starts both take the
    // last place.
    if (running.fetch_add(1) >= MostCallsAside) {
        --running;
        return AsideStart::NoPlace;
    }
    try {
        std::thread([Call = std::move(Call), Then = std::move(Then)] {
            // A call that throws has ended all the same: its place is freed
            // and its end told. Whoever wants to know why catches it there.
            try {
                Call();
            } catch (...) {
            }
            --running;
            if (Then) {
                Then();
            }
        }).detach();
    } catch (const std::system_error&) {
        --running;
        return AsideStart::NoThread;
    }
    return AsideStart::Started;
}

int CallsAside() {
    return running;
}
