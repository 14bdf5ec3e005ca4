// SPDX-License-Identifier: MIT
// The open dialog on slow and hung file systems (a FUSE mount of
// tests/support/slow_fs.py): neither a folder whose listing never ends nor
// a file whose reads never end keeps the window from answering; the window's
// thread never goes a second without handling its events. Without FUSE the
// tests report themselves skipped.

#include "platform/vcl/open_dialog.h"
#include "platform/vcl/testing/modal_driver.h"
#include "tests/support/rescuer.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// slow_fs.py showing a source folder at a mount point of its own; no mount
// (and a reason) where FUSE is not to be had.
class SlowMount {
  public:
    SlowMount(const std::string& Source, std::vector<std::string> Options) {
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            reason_ = "no /dev/fuse";
            return;
        }
        std::string mount =
            (std::filesystem::temp_directory_path() / "korvel-fuse-XXXXXX").string();
        if (::mkdtemp(mount.data()) == nullptr) {
            reason_ = "cannot make a mount point";
            return;
        }
        mount_ = mount;
        int out[2];
        if (::pipe(out) != 0) {
            reason_ = "no pipe";
            return;
        }
        std::vector<std::string> args{"/usr/bin/python3", KORVEL_SLOW_FS, Source, mount_};
        args.insert(args.end(), Options.begin(), Options.end());
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const int spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (spawned != 0) {
            pid_ = -1;
            ::close(out[0]);
            reason_ = "cannot start slow_fs.py";
            return;
        }
        // "ready" once the mount answers; an end of output is a failure.
        std::string said;
        pollfd wait{out[0], POLLIN, 0};
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (said.find("ready") == std::string::npos &&
               std::chrono::steady_clock::now() < until && ::poll(&wait, 1, 100) >= 0) {
            if ((wait.revents & (POLLIN | POLLHUP)) != 0) {
                char bytes[64];
                const ssize_t got = ::read(out[0], bytes, sizeof bytes);
                if (got <= 0) {
                    break;
                }
                said.append(bytes, static_cast<std::size_t>(got));
            }
        }
        ::close(out[0]);
        if (said.find("ready") == std::string::npos) {
            reason_ = "the FUSE mount did not come up";
        }
    }
    ~SlowMount() { Unmount(); }
    SlowMount(const SlowMount&) = delete;
    SlowMount& operator=(const SlowMount&) = delete;

    // Takes the mount away, which ends every wait in it; once is enough.
    void Unmount() {
        if (!mount_.empty()) {
            const std::string line = "fusermount3 -uz '" + mount_ + "' 2>/dev/null";
            (void)!std::system(line.c_str());
        }
        if (pid_ > 0) {
            int status = 0;
            for (int tries = 0; tries < 100 && ::waitpid(pid_, &status, WNOHANG) == 0; ++tries) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (::waitpid(pid_, &status, WNOHANG) == 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
            pid_ = -1;
        }
        if (!mount_.empty()) {
            ::rmdir(mount_.c_str());
            mount_.clear();
        }
    }

    bool up() const { return reason_.empty(); }
    const std::string& reason() const { return reason_; }
    std::string path() const { return mount_; }

  private:
    std::string mount_;
    std::string reason_;
    pid_t pid_ = -1;
};

// The longest time that the window's thread went without handling its
// events while it was watched.
class Heartbeat {
  public:
    Heartbeat() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, since_.restart()); });
        since_.start();
        timer_.start();
    }
    qint64 longestMs() {
        longest_ = std::max(longest_, since_.elapsed());
        return longest_;
    }

  private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

// Well under the rescuer's 5 s, and what the user may wait at most.
constexpr qint64 AnswersWithinMs = 1000;

class OpenDialogSlowFs : public testing::Test {
  protected:
    void SetUp() override {
        dialog.FileName = "mbr.bin";
        dialog.Filter = "*.BIN";
        // The dialog made once, in a plain folder: its first making is no
        // file system's doing.
        dialog.InitialDir = source.path().string();
        vcl_testing::ModalDriver first;
        first.Cancel();
        dialog.Execute();
    }

    // Shows the dialog in `Folder` and cancels it once listed; what it
    // listed, and whether the window kept answering.
    vcl_testing::Seen ShowIn(const std::string& Folder) {
        dialog.InitialDir = Folder;
        vcl_testing::ModalDriver driver;
        driver.Cancel();
        Heartbeat beat;
        dialog.Execute();
        EXPECT_FALSE(driver.timedOut());
        EXPECT_LT(beat.longestMs(), AnswersWithinMs) << "in " << Folder;
        return driver.seen().empty() ? vcl_testing::Seen{} : driver.seen().front();
    }

    ScratchFolder source;
    TOpenDialog dialog{nullptr};
};

TEST_F(OpenDialogSlowFs, AFolderWhoseListingHangsFreezesNothing) {
    std::filesystem::create_directory(source.path() / "hung");
    std::filesystem::create_directory(source.path() / "fine");
    source.write("hung/a.bin", {1});
    source.write("fine/\xFF.bin", {1});
    source.write("fine/b.bin", {1});
    SlowMount mount(source.path().string(), {"--list-delay", "-1", "--slow", "hung"});
    if (!mount.up()) {
        GTEST_SKIP() << mount.reason();
    }
    // A fault here would hang the window's thread in the listing: the mount
    // is taken away after 5 s, which fails the test instead of hanging it.
    const Rescuer rescue([&] { mount.Unmount(); });
    // No name proposed: Qt's dialog looks a proposed name up in the folder
    // on the window's thread, where a hung folder holds it (its lookups wait
    // for its listing).
    dialog.FileName.clear();
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        ShowIn(mount.path() + "/hung");
        // Elsewhere, the list's own names come as usual; Qt's wait for its
        // one listing thread, which the hung folder holds.
        EXPECT_TRUE(
            ShowIn(mount.path() + "/fine").listed.contains(QString::fromUtf16(u"\xDCFF.bin")));
    }
    mount.Unmount();
}

TEST_F(OpenDialogSlowFs, AFileWhoseReadsHangFreezesNothing) {
    source.write("hung.bin", std::vector<std::uint8_t>(20000, 0x41));
    source.write("hung.txt", std::vector<std::uint8_t>(20000, 0x41));
    source.write("a.bin", {1});
    SlowMount mount(source.path().string(),
                    {"--read-delay", "-1", "--slow", "hung.bin", "hung.txt"});
    if (!mount.up()) {
        GTEST_SKIP() << mount.reason();
    }
    const Rescuer rescue([&] { mount.Unmount(); });
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        EXPECT_EQ(ShowIn(mount.path()).listed,
                  (QStringList{QStringLiteral("a.bin"), QStringLiteral("hung.bin")}));
    }
    mount.Unmount();
}

} // namespace
