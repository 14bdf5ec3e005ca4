// SPDX-License-Identifier: MIT
// The calls of the open dialog's start that may wait are made on threads
// aside, never on the window's: without HOME, the user database's look-up
// of the home folder (the database may be a network directory that does not
// answer); and the C library's search for a current folder deeper than the
// kernel names a path (it asks the file system at each step up). Its own
// executable: those two calls are this test's own, to see which thread
// makes them.

#include "platform/vcl/open_dialog.h"
#include "platform/vcl/qt/open_dialog/open_dialog_window.h"
#include "platform/vcl/testing/dialog_steps.h"
#include "platform/vcl/testing/open_dialog_parts.h"
#include "tests/support/current_folder.h"
#include "tests/support/deep_folder.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<int> asked{0};
std::atomic<bool> askedOnTheWindowsThread{false};
std::thread::id windowsThread;
std::string homeFolder = "/";
std::atomic<int> searched{0};
std::atomic<bool> searchedOnTheWindowsThread{false};
std::string currentFolder; // what the search finds

} // namespace

// The C library's search for the current folder, as this test has it: the
// dialog's own (a buffer of the library's making) is counted and finds what
// the test says; any other caller's is the kernel's answer.
extern "C" char* getcwd(char* Buffer, size_t Size) {
    if (Buffer == nullptr && Size == 0) {
        ++searched;
        if (std::this_thread::get_id() == windowsThread) {
            searchedOnTheWindowsThread = true;
        }
        return ::strdup(currentFolder.c_str());
    }
    return ::syscall(SYS_getcwd, Buffer, Size) > 0 ? Buffer : nullptr;
}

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

TEST(OpenDialogAside, WithoutHomeTheUserDatabaseIsAskedAside) {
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
        &timedOut);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(place, homeFolder);
    EXPECT_GE(asked.load(), 1);
    EXPECT_FALSE(askedOnTheWindowsThread.load());
}

TEST(OpenDialogAside, ACurrentFolderPastTheLongestPathIsFoundAside) {
    const ScratchFolder top;
    const DeepFolder deep(top.path().string(), PATH_MAX + 200);
    ASSERT_TRUE(deep.made());
    currentFolder = deep.path();
    windowsThread = std::this_thread::get_id();
    CurrentFolderSetting current;
    ASSERT_TRUE(current.Enter(deep.path()));
    TOpenDialog dialog(nullptr);
    std::string shown;
    bool timedOut = false;
    vcl_testing::StepThrough(dialog, {[&](OpenDialogWindow& Shown) {
                                 if (FolderOf(Shown).empty() || AwaitsListing(Shown)) {
                                     return false;
                                 }
                                 shown = FolderOf(Shown);
                                 Shown.reject();
                                 return true;
                             }},
                             &timedOut);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(shown, deep.path());
    EXPECT_GE(searched.load(), 1);
    EXPECT_FALSE(searchedOnTheWindowsThread.load());
}

} // namespace
