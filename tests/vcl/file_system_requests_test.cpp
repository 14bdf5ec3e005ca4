// SPDX-License-Identifier: MIT
// The open dialog's conversation with the file system, without a window:
// the calls are held and answered in the order a test chooses, and the
// deadlines come when it says. An answer reaches the window only for the
// user's current request; each wait has its own deadline and message.

#include "platform/vcl/qt/open_dialog/file_system_requests.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

namespace {

using Kind = FileSystemRequests::Kind;

class Conversation : public testing::Test {
  protected:
    struct Call {
        std::function<void()> call;
        std::function<void()> then;
    };

    // Runs the `Index`th call started (on a thread of its own, as a call
    // aside runs), then what its answer posted.
    void Answer(std::size_t Index) {
        std::thread([&] {
            calls.at(Index).call();
            calls.at(Index).then();
        }).join();
        while (!posted.empty()) {
            auto next = std::move(posted.front());
            posted.pop_front();
            next();
        }
    }
    // Runs the first `Count` of what the calls posted, as the window's
    // thread would.
    void RunPosted(std::size_t Count) {
        for (std::size_t i = 0; i < Count; ++i) {
            ASSERT_FALSE(posted.empty());
            auto next = std::move(posted.front());
            posted.pop_front();
            next();
        }
    }
    // The second is up for every wait asked so far.
    void Late() {
        auto due = std::move(deadlines);
        deadlines.clear();
        for (auto& deadline : due) {
            deadline();
        }
    }

    std::vector<Call> calls;
    std::deque<std::function<void()>> posted;
    std::vector<std::function<void()>> deadlines;
    AsideStart startGives = AsideStart::Started;
    std::map<std::string, std::string> threadNames; // path: the name of the thread that asked
    std::function<void(const std::string&)> onCall = [](const std::string&) {};
    bool namesFirst = false; // the listings give their names early too

    std::vector<std::string> listed; // the folders whose names reached the window
    std::vector<std::string> found;  // the paths whose look-ups reached it
    std::vector<Kind> failed;

    FileSystemRequests requests{
        {.start =
             [this](std::function<void()> Call, std::function<void()> Then) {
                 if (startGives == AsideStart::Started) {
                     calls.push_back({std::move(Call), std::move(Then)});
                 }
                 return startGives;
             },
         .post = [this](std::function<void()> Answer) { posted.push_back(std::move(Answer)); },
         .after = [this](int, std::function<void()> Then) { deadlines.push_back(std::move(Then)); },
         .list =
             [this](const std::string& Folder, const QString& Patterns, const ListingSteps& Steps) {
                 Named(Folder);
                 FolderListing listing;
                 listing.folder = Folder + "|" + Patterns.toStdString();
                 if (namesFirst) {
                     Steps.names(listing);
                     Steps.details({NameDetails{}});
                 }
                 return listing;
             },
         .lookUp =
             [this](const std::string& Path) {
                 Named(Path);
                 return PathFound{0, false};
             }},
        {.listed =
             [this](FolderListing Listing, bool Complete) {
                 listed.push_back(Listing.folder + (Complete ? "" : " early"));
             },
         .detailed = [this](std::vector<NameDetails>) { listed.push_back("details"); },
         .lookedUp = [this](const std::string& Path, PathFound) { found.push_back(Path); },
         .failed = [this](Kind Which) { failed.push_back(Which); },
         .said = [] {}}};

  private:
    void Named(const std::string& Path) {
        char name[16] = {};
        ::pthread_getname_np(::pthread_self(), name, sizeof name);
        threadNames[Path] = name;
        onCall(Path);
    }
};

// A typed path whose look-up hangs, then another folder entered: the
// look-up's late answer chooses nothing, and nothing speaks of it.
TEST_F(Conversation, AnAnswerForARequestLeftIsDroppedWhateverItsKind) {
    requests.List("/a", QString());
    requests.LookUp("/m/hung.bin");
    Late();
    requests.Leave(Kind::LookUp);
    requests.List("/b", QString());
    EXPECT_EQ(requests.Says(Kind::LookUp), QString());
    EXPECT_EQ(requests.Says(Kind::Listing), QStringLiteral("Reading b..."));
    requests.LookUp("/b/x.bin");
    requests.LookUp("/b/y.bin");
    ASSERT_EQ(calls.size(), 5u);
    for (std::size_t call = 0; call < calls.size(); ++call) {
        Answer(call);
    }
    EXPECT_EQ(listed, std::vector<std::string>{"/b|"});
    EXPECT_EQ(found, std::vector<std::string>{"/b/y.bin"});
    EXPECT_TRUE(failed.empty());
    EXPECT_FALSE(requests.Awaits(Kind::Listing));
    EXPECT_FALSE(requests.Awaits(Kind::LookUp));
}

// Asked again while its call waits: no second call, and the one call's
// answer serves the newest request; with other patterns it is asked again
// once the folder has answered.
TEST_F(Conversation, APathAskedAgainHoldsOneCall) {
    requests.List("/hung", QStringLiteral("*.bin"));
    requests.List("/b", QStringLiteral("*.bin"));
    requests.List("/hung", QStringLiteral("*.bin"));
    requests.LookUp("/p");
    requests.LookUp("/p");
    EXPECT_EQ(calls.size(), 3u);
    Answer(0);
    EXPECT_EQ(listed, std::vector<std::string>{"/hung|*.bin"});
    Answer(2);
    EXPECT_EQ(found, std::vector<std::string>{"/p"});

    requests.List("/c", QStringLiteral("*.bin"));
    requests.List("/c", QStringLiteral("*.img"));
    ASSERT_EQ(calls.size(), 4u);
    Answer(3);
    EXPECT_EQ(listed.size(), 1u);
    ASSERT_EQ(calls.size(), 5u);
    Answer(4);
    EXPECT_EQ(listed.back(), "/c|*.img");
}

// Listed again for a change while its listing is on its way: that listing's
// names show, and the folder is read once more after it.
TEST_F(Conversation, AListingAskedAgainForAChangeIsReadAgainAfterTheOneOnItsWay) {
    requests.List("/a", QString());
    requests.List("/a", QString(), true);
    ASSERT_EQ(calls.size(), 1u);
    Answer(0);
    EXPECT_EQ(listed, std::vector<std::string>{"/a| early"});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(requests.Awaits(Kind::Listing));
    Answer(1);
    EXPECT_EQ(listed, (std::vector<std::string>{"/a| early", "/a|"}));
    EXPECT_FALSE(requests.Awaits(Kind::Listing));
}

// A look-up typed while the folder's listing is on its way: each has its
// own deadline and message, in the same form, each gone with its wait.
TEST_F(Conversation, EachWaitHasItsOwnDeadlineAndMessage) {
    requests.List("/m/slow", QString());
    Late();
    requests.LookUp("/m/hung.bin");
    EXPECT_EQ(requests.Says(Kind::Listing),
              QStringLiteral("slow does not answer. You can go up, go elsewhere or cancel."));
    EXPECT_EQ(requests.Says(Kind::LookUp), QStringLiteral("Looking for hung.bin..."));
    EXPECT_TRUE(requests.Waiting());
    Late();
    EXPECT_EQ(requests.Says(Kind::LookUp),
              QStringLiteral("hung.bin does not answer. You can go up, go elsewhere or cancel."));
    EXPECT_FALSE(requests.Waiting());
    Answer(0);
    EXPECT_EQ(requests.Says(Kind::Listing), QString());
    EXPECT_EQ(requests.Says(Kind::LookUp),
              QStringLiteral("hung.bin does not answer. You can go up, go elsewhere or cancel."));

    // Listed again, its names shown already: nothing said until it is late.
    requests.List("/m/slow", QString(), true);
    EXPECT_EQ(requests.Says(Kind::Listing), QString());
    EXPECT_TRUE(requests.Waiting());
    Late();
    EXPECT_EQ(requests.Says(Kind::Listing),
              QStringLiteral("slow does not answer. You can go up, go elsewhere or cancel."));

    // The deadline of a request left does not make the next one late.
    requests.LookUp("/m/a.bin");
    requests.LookUp("/m/b.bin");
    auto first = std::move(deadlines.front());
    first();
    EXPECT_EQ(requests.Says(Kind::LookUp), QStringLiteral("Looking for b.bin..."));
}

// An exception on the thread aside is a failed answer that says why; a
// start refused is one too.
TEST_F(Conversation, AFailedCallIsAnAnswerThatSaysWhy) {
    onCall = [](const std::string& Path) {
        if (Path == "/thrown") {
            throw std::runtime_error("the disk fell off");
        }
        if (Path == "/other") {
            throw 7;
        }
    };
    requests.List("/thrown", QString());
    Answer(0);
    EXPECT_EQ(failed, std::vector<Kind>{Kind::Listing});
    EXPECT_EQ(requests.Says(Kind::Listing),
              QStringLiteral("thrown cannot be read: the disk fell off"));
    EXPECT_FALSE(requests.Awaits(Kind::Listing));
    requests.LookUp("/other");
    Answer(1);
    EXPECT_EQ(requests.Says(Kind::LookUp),
              QStringLiteral("other cannot be looked up: an unknown error"));

    startGives = AsideStart::NoPlace;
    requests.LookUp("/p");
    EXPECT_TRUE(requests.Says(Kind::LookUp).contains(QStringLiteral("8 calls")));
    startGives = AsideStart::NoThread;
    requests.List("/q", QString());
    EXPECT_TRUE(requests.Says(Kind::Listing).contains(QStringLiteral("no thread")));
    EXPECT_EQ(failed,
              (std::vector<Kind>{Kind::Listing, Kind::LookUp, Kind::LookUp, Kind::Listing}));
    EXPECT_TRUE(listed.empty());
    EXPECT_TRUE(found.empty());
}

// Refused while every place aside is taken, a request is asked again once
// one of the calls frees its place, as its message promises; one that the
// user has left is not.
TEST_F(Conversation, ARequestRefusedForWantOfAPlaceIsAskedAgainOnceOneFrees) {
    requests.LookUp("/m/slow.bin");
    startGives = AsideStart::NoPlace;
    requests.List("/a", QString());
    EXPECT_TRUE(requests.Says(Kind::Listing).contains(QStringLiteral("8 calls")));
    EXPECT_FALSE(requests.Awaits(Kind::Listing));
    startGives = AsideStart::Started;
    Answer(0);
    ASSERT_EQ(calls.size(), 2u) << "the listing was not asked again";
    EXPECT_EQ(requests.Says(Kind::Listing), QStringLiteral("Reading a..."));
    Answer(1);
    EXPECT_EQ(listed, std::vector<std::string>{"/a|"});
    EXPECT_EQ(found, std::vector<std::string>{"/m/slow.bin"});

    requests.LookUp("/m/other.bin");
    startGives = AsideStart::NoPlace;
    requests.List("/b", QString());
    requests.Leave(Kind::Listing);
    startGives = AsideStart::Started;
    Answer(2);
    EXPECT_EQ(calls.size(), 3u) << "a listing left was asked again";
}

// A listing's names first, then its whole answer: each goes to the current
// request only, and the request ends with the whole answer.
TEST_F(Conversation, EarlyNamesGoOnlyToTheCurrentRequest) {
    namesFirst = true;
    requests.List("/a", QString());
    requests.List("/b", QString());
    Answer(0);
    EXPECT_TRUE(listed.empty());
    std::thread([&] { calls.at(1).call(); }).join();
    RunPosted(1);
    EXPECT_EQ(listed, std::vector<std::string>{"/b| early"});
    EXPECT_TRUE(requests.Awaits(Kind::Listing));
    // Its names shown, the folder has answered: nothing says it does not,
    // however long its details take.
    EXPECT_EQ(requests.Says(Kind::Listing), QString());
    Late();
    EXPECT_EQ(requests.Says(Kind::Listing), QString());
    RunPosted(1);
    EXPECT_EQ(listed, (std::vector<std::string>{"/b| early", "details"}));
    calls.at(1).then();
    RunPosted(1);
    EXPECT_EQ(listed, (std::vector<std::string>{"/b| early", "details", "/b|"}));
    EXPECT_FALSE(requests.Awaits(Kind::Listing));

    // Early names with patterns no longer asked for are not shown, nor are
    // their details.
    listed.clear();
    requests.List("/c", QStringLiteral("*.bin"));
    requests.List("/c", QStringLiteral("*.img"));
    Answer(2);
    Answer(3);
    EXPECT_EQ(listed, (std::vector<std::string>{"/c|*.img early", "details", "/c|*.img"}));
}

// Details go only onto the names that their call told. Left for another
// folder and entered again while its call still runs, a folder shows the
// other's names until the whole answer: the details that come meanwhile
// are dropped. Asked again where its names show (a change, F5), the details
// still go onto them.
TEST_F(Conversation, DetailsGoOnlyOntoTheNamesOfTheirCall) {
    namesFirst = true;
    requests.List("/a", QString());
    std::thread([&] { calls.at(0).call(); }).join();
    RunPosted(1);
    requests.List("/b", QString());
    requests.List("/a", QString());
    RunPosted(1);
    EXPECT_EQ(listed, std::vector<std::string>{"/a| early"});
    calls.at(0).then();
    RunPosted(1);
    EXPECT_EQ(listed, (std::vector<std::string>{"/a| early", "/a|"}));

    listed.clear();
    requests.List("/c", QString());
    std::thread([&] { calls.at(2).call(); }).join();
    RunPosted(1);
    requests.List("/c", QString(), true);
    RunPosted(1);
    EXPECT_EQ(listed, (std::vector<std::string>{"/c| early", "details"}));
    EXPECT_EQ(requests.Says(Kind::Listing), QString());
}

// Named, so that the stuck ones show by name.
TEST_F(Conversation, EveryCallsThreadIsNamed) {
    requests.List("/a", QString());
    requests.LookUp("/b");
    Answer(0);
    Answer(1);
    EXPECT_EQ(threadNames["/a"], "korvel listing");
    EXPECT_EQ(threadNames["/b"], "korvel look-up");
}

} // namespace
