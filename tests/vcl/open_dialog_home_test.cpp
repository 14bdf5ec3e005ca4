// SPDX-License-Identifier: MIT
// Without HOME, the open dialog asks the user database for the home folder
// on a thread aside, never on the window's: the database may be a network
// directory that does not answer. Its own executable: the user database's
// look-up is this test's own, to see which thread asks.

#include "platform/vcl/open_dialog.h"
#include "platform/vcl/qt/open_dialog_window.h"
#include "platform/vcl/testing/dialog_steps.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include <pwd.h>

namespace {

std::atomic<int> asked{0};
std::atomic<bool> askedOnTheWindowsThread{false};
std::thread::id windowsThread;
std::string homeFolder = "/";

} // namespace

// The user database, as this test has it: one user, whose home folder the
// test names.
extern "C" passwd* getpwuid(uid_t) {
    static passwd user{};
    ++asked;
    if (std::this_thread::get_id() == windowsThread) {
        askedOnTheWindowsThread = true;
    }
    user.pw_dir = homeFolder.data();
    return &user;
}

namespace {

TEST(OpenDialogHome, WithoutHomeTheUserDatabaseIsAskedAside) {
    const ScratchFolder home;
    homeFolder = home.path().string();
    windowsThread = std::this_thread::get_id();
    ::unsetenv("HOME");
    TOpenDialog dialog(nullptr);
    dialog.InitialDir = home.path().string();
    std::string place;
    bool timedOut = false;
    vcl_testing::StepThrough(
        dialog, {[&](OpenDialogWindow& Shown) {
            auto* places = Shown.findChild<QListWidget*>();
            if (places->count() < 2) {
                return false;
            }
            place = places->item(0)->data(Qt::UserRole).toByteArray().toStdString();
            Shown.reject();
            return true;
        }},
        &timedOut, 60000);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(place, homeFolder);
    EXPECT_GE(asked.load(), 1);
    EXPECT_FALSE(askedOnTheWindowsThread.load());
}

} // namespace
