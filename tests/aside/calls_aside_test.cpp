// SPDX-License-Identifier: MIT
// A call aside that throws ends as one that returns: its place is freed and
// its end told, and the process goes on.

#include "platform/aside/calls_aside.h"
#include "platform/aside/testing/calls_aside_count.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace {

TEST(CallsAside, ACallThatThrowsEndsAsOneThatReturns) {
    std::mutex lock;
    std::condition_variable told;
    int ended = 0;
    for (int thrown = 0; thrown < 2; ++thrown) {
        ASSERT_EQ(StartAside(
                      [thrown] {
                          if (thrown == 0) {
                              throw std::runtime_error("the disk fell off");
                          }
                          throw 7;
                      },
                      [&] {
                          const std::lock_guard<std::mutex> hold(lock);
                          ++ended;
                          told.notify_one();
                      }),
                  AsideStart::Started);
    }
    std::unique_lock<std::mutex> hold(lock);
    EXPECT_TRUE(told.wait_for(hold, std::chrono::seconds(60), [&] { return ended == 2; }));
    // Each place was freed before its end was told.
    EXPECT_EQ(CallsAside(), 0);
}

} // namespace
