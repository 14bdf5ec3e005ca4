// SPDX-License-Identifier: MIT
#include "platform/vcl/open_dialog.h"

#include "platform/vcl/testing/modal_driver.h"
#include "tests/support/hang_guard.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the open dialog on a temporary folder of four empty files, three of which match the "*.BIN"
// filter in differing case. Execute returns only once the dialog has closed, so each test first
// tells a driver what to do and then calls it. The results are checked afterwards, in the dialog's
// FileName and in what the driver recorded of the showing.
class OpenDialog : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"a.bin", "B.BIN", "c.Bin", "notes.txt"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        dialog.InitialDir = path;
        dialog.FileName = "mbr.bin";
        dialog.Filter = "*.BIN";
        dialog.Title = "Deschidere fisier Korvel";
    }

    QTemporaryDir folder;
    // Initialized from the folder above, so it must stay declared after it.
    std::string path = folder.path().toStdString();
    TOpenDialog dialog{nullptr};
    vcl_testing::ModalDriver driver;
};

TEST_F(OpenDialog, ChoosingAFileGivesItsFullPath) {
    driver.ChooseFile(path + "/B.BIN");
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, path + "/B.BIN");
    ASSERT_EQ(driver.seen().size(), 1u);
    const vcl_testing::Seen& seen = driver.seen()[0];
    EXPECT_EQ(seen.kind, "file dialog");
    EXPECT_EQ(seen.caption, "Deschidere fisier Korvel");
    EXPECT_EQ(seen.folder, path);
    EXPECT_EQ(seen.text, "mbr.bin");
    EXPECT_EQ(seen.filters, QStringList{QStringLiteral("*.BIN")});
}

TEST_F(OpenDialog, TheFilterListsImagesWhateverTheCaseOfTheirExtension) {
    driver.Cancel();
    dialog.Execute();
    ASSERT_EQ(driver.seen().size(), 1u);
    // Capitals sort before small letters, so "B.BIN" comes ahead of "a.bin"; "notes.txt" is
    // filtered out.
    EXPECT_EQ(
        driver.seen()[0].listed,
        (QStringList{QStringLiteral("B.BIN"), QStringLiteral("a.bin"), QStringLiteral("c.Bin")}));
}

TEST_F(OpenDialog, CancelGivesFalseAndKeepsTheFileName) {
    driver.Cancel();
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "mbr.bin");
    // Execute also gives false when the driver gives up waiting, so this shows that the cancel
    // itself closed the dialog.
    EXPECT_FALSE(driver.timedOut());
}

// A typed name, a path from the dialog's folder, one from the top or one
// from the home folder names the same file.
TEST_F(OpenDialog, ATypedNameOrPathChoosesTheFileItNames) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    QFile inner(folder.filePath(QStringLiteral("sub/in.bin")));
    ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString(path));
    for (const std::string& typed : {std::string("sub/in.bin"), std::string("./sub/../sub/in.bin"),
                                     path + "/sub/in.bin", std::string("~/sub/in.bin")}) {
        SCOPED_TRACE(typed);
        dialog.FileName = "mbr.bin";
        vcl_testing::ModalDriver each;
        each.ChooseFile(typed);
        EXPECT_TRUE(dialog.Execute());
        EXPECT_FALSE(each.timedOut());
        EXPECT_EQ(dialog.FileName, path + "/sub/in.bin");
    }
    qputenv("HOME", home);
}

// Said in the dialog, which stays open for another name: a choice that no
// open could read would end the command as if nothing had been chosen.
TEST_F(OpenDialog, ANameThatIsNotThereIsSaidAndTheDialogStaysOpen) {
    for (const std::string& typed : {std::string("gone.bin"), path + "/gone/a.bin"}) {
        SCOPED_TRACE(typed);
        vcl_testing::ModalDriver each;
        each.EnterFolder(typed);
        each.ChooseFile("a.bin");
        EXPECT_TRUE(dialog.Execute());
        EXPECT_FALSE(each.timedOut());
        ASSERT_EQ(each.seen().size(), 2u);
        EXPECT_TRUE(each.seen()[1].status.contains(QStringLiteral("no such file or folder")))
            << each.seen()[1].status.toStdString();
        EXPECT_EQ(dialog.FileName, path + "/a.bin");
        dialog.FileName = "mbr.bin";
    }
}

TEST_F(OpenDialog, WithoutTitleOrFolderItIsOpenInTheCurrentFolder) {
    dialog.Title.clear();
    dialog.InitialDir.clear();
    driver.Cancel();
    dialog.Execute();
    ASSERT_EQ(driver.seen().size(), 1u);
    EXPECT_EQ(driver.seen()[0].caption, "Open");
    EXPECT_EQ(driver.seen()[0].folder, QDir::currentPath().toStdString());
}

// A folder named from the current one, or past the top, is shown as the
// system resolves it.
TEST_F(OpenDialog, ItShowsTheFolderThatItsInitialFolderNames) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    const QString was = QDir::currentPath();
    // The relative cases below start from here: "sub" becomes path + "/sub", and "./sub/.." goes
    // down and back up to path.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // At the top, ".." stays at the top, so "/../.." + path is path again.
    const struct {
        std::string initial;
        std::string shown;
    } cases[] = {
        {"sub", path + "/sub"},
        {"./sub/..", path},
        {"/../.." + path, path},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.initial);
        dialog.InitialDir = c.initial;
        // A new driver for each case, so that seen() holds this showing alone.
        vcl_testing::ModalDriver each;
        each.Cancel();
        dialog.Execute();
        ASSERT_EQ(each.seen().size(), 1u);
        EXPECT_EQ(each.seen()[0].folder, c.shown);
    }
    QDir::setCurrent(was);
}

} // namespace

namespace {

// Where no thread can be started (a user at the limit of their processes),
// the folder is not listed, and the dialog says why; the next showing, with
// threads to be had again, lists it. Played by a process of its own (this
// test again, told so by the environment) whose user the limit binds:
// nobody, when the test runs as root. It limits itself to the threads it
// has, once Qt has started those it draws with.
constexpr const char* NoThreadsFolder = "KORVEL_TEST_NO_THREADS_IN";

int ThreadsNow() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "Threads:") {
            int threads = 0;
            status >> threads;
            return threads;
        }
    }
    return 0;
}

// What went wrong, a bit for each showing.
int ShowWithoutThreads(const std::string& Folder) {
    rlimit was{};
    ::getrlimit(RLIMIT_NPROC, &was);
    TOpenDialog dialog(nullptr);
    dialog.InitialDir = Folder;
    const auto listed = [&](const QString& Status) {
        vcl_testing::ModalDriver driver;
        driver.Cancel();
        dialog.Execute();
        return driver.seen().size() == 1 && driver.seen()[0].status.contains(Status)
                   ? driver.seen()[0].listed
                   : QStringList{QStringLiteral("(not shown, or said otherwise)")};
    };
    int failed = 0;
    if (listed(QString()) != QStringList{QStringLiteral("a.bin")}) {
        failed |= 1;
    }
    const rlimit none{static_cast<rlim_t>(ThreadsNow()), was.rlim_max};
    ::setrlimit(RLIMIT_NPROC, &none);
    if (!listed(QStringLiteral("no thread")).isEmpty()) {
        failed |= 2;
    }
    ::setrlimit(RLIMIT_NPROC, &was);
    if (listed(QString()) != QStringList{QStringLiteral("a.bin")}) {
        failed |= 4;
    }
    return failed;
}

TEST(OpenDialogThreads, AFailedThreadStartIsAFailedListingThatTheNextShowingTriesAgain) {
    if (const char* folder = std::getenv(NoThreadsFolder)) {
        std::fflush(nullptr);
        ::_exit(ShowWithoutThreads(folder));
    }
    const ScratchFolder folder;
    folder.write("a.bin", {1});
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    const std::string setting = std::string(NoThreadsFolder) + "=" + folder.path().string();
    std::string filter = "--gtest_filter=OpenDialogThreads."
                         "AFailedThreadStartIsAFailedListingThatTheNextShowingTriesAgain";
    std::vector<char*> env;
    for (char** at = environ; *at != nullptr; ++at) {
        env.push_back(*at);
    }
    env.push_back(const_cast<char*>(setting.c_str()));
    env.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, filter.data(), nullptr};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only calls that a child of a process with threads may make.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(10);
        }
        ::execve(self, argv, env.data());
        ::_exit(11);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    // 1, 4: a showing with threads to be had did not list; 2: the one
    // without listed, or did not say why not.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Each showing's listing ends with its thread, so that any number of
// showings leaves no thread behind.
TEST(OpenDialogThreads, ShowingsLeaveNoThreadBehind) {
    const ScratchFolder folder;
    folder.write("a.bin", {1});
    TOpenDialog dialog(nullptr);
    dialog.InitialDir = folder.path().string();
    const auto show = [&] {
        vcl_testing::ModalDriver driver;
        driver.Cancel();
        dialog.Execute();
        ASSERT_EQ(driver.seen().size(), 1u);
        EXPECT_EQ(driver.seen()[0].listed, QStringList{QStringLiteral("a.bin")});
    };
    show();
    const int before = ThreadsNow();
    for (int showing = 0; showing < 40; ++showing) {
        show();
    }
    // Each listing has come in; its thread may still be on its way out.
    const auto until = std::chrono::steady_clock::now() + HangGuard;
    while (ThreadsNow() > before && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_LE(ThreadsNow(), before) << "threads left after " << HangGuard.count() << " s";
}

} // namespace
