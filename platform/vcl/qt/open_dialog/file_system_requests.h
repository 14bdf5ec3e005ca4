// SPDX-License-Identifier: MIT
#pragma once

// The open dialog's conversation with the file system, apart from its
// widgets: what it asks (a folder's listing, the look-up of a path), when
// each answer is late, and what becomes of each answer.
//
// Each asking is a request with an id of its own. Of each kind only the
// latest request is the user's current one; an answer is handed on only
// for the current request of its kind, and one for a request that the user
// has left (gone elsewhere, asked again, or cancelled) is dropped, whatever
// its kind. A path asked for again while its call still waits holds no
// second call: the running call's answer goes to the newest request; a
// listing asked again for a change since the call started is read again
// once the call has answered.
// Each current request has its own deadline and its own message, in one
// form for every kind ("Reading NAME...", then "NAME does not answer...");
// a message lasts as long as it is true, and goes with its request. A
// request refused because every place aside was taken is asked again as
// soon as one of its own calls frees a place.
//
// Needs no window: the threads aside, the posting back to the window's
// thread and the clock are given to it, so that a test can hold the calls
// and answer them in any order.

#include "platform/aside/calls_aside.h"
#include "platform/vcl/qt/open_dialog/folder_listing.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class FileSystemRequests {
  public:
    enum class Kind { Listing, LookUp };
    // Lists a folder, telling its names and then their details before its
    // whole answer (folder_listing.h), on the thread aside.
    using Lister =
        std::function<FolderListing(const std::string&, const QString&, const ListingSteps&)>;

    // An answer later than this is late; the read of the chosen file keeps
    // the same rule.
    static constexpr int AnswersWithinMs = 1000;

    struct Seams {
        // Runs a call on a thread aside (calls_aside.h).
        std::function<AsideStart(std::function<void()>, std::function<void()>)> start =
            [](std::function<void()> Call, std::function<void()> Then) {
                return StartAside(std::move(Call), std::move(Then));
            };
        // Runs a function later on the window's thread; called from any
        // thread, and drops it once the window has gone.
        std::function<void(std::function<void()>)> post;
        // Runs a function on the window's thread once `Ms` have gone.
        std::function<void(int Ms, std::function<void()>)> after;
        Lister list = [](const std::string& Folder, const QString& Patterns, const ListingSteps&) {
            return ListFolder(Folder, Patterns);
        };
        std::function<PathFound(const std::string&)> lookUp = LookUpPath;
    };
    // What the window is told, each on its own thread.
    struct Answers {
        // The current listing's names: early ones (not `Complete`), and then
        // its whole answer, which ends the request.
        std::function<void(FolderListing, bool Complete)> listed;
        // Details of the names that the current listing told last, as
        // they come, before its whole answer.
        std::function<void(std::vector<NameDetails>)> detailed;
        // What the current look-up found (its path and answer).
        std::function<void(const std::string&, PathFound)> lookedUp;
        // The current request of that kind ended without an answer; its
        // message says why.
        std::function<void(Kind)> failed;
        // What the messages say has changed.
        std::function<void()> said;
    };

    FileSystemRequests(Seams With, Answers To);

    // Asks for the listing of `Folder` (absolute, clean) with `Patterns`
    // (folder_listing.h); the one asked before is left. Listed `Again`
    // (its names shown already), it says nothing until it is late.
    void List(const std::string& Folder, const QString& Patterns, bool Again = false);
    // Asks what `Path` (absolute, clean) names; the one asked before is left.
    void LookUp(const std::string& Path);
    // The user has left the current request of that kind: its answer is
    // dropped and its message goes.
    void Leave(Kind Which);

    // Whether an answer of that kind is awaited (late or not).
    bool Awaits(Kind Which) const;
    // Whether an answer is awaited that is not late yet.
    bool Waiting() const;
    // What the current request of that kind says now; empty when nothing.
    QString Says(Kind Which) const;

  private:
    enum class State { None, Waiting, Late, Refused };
    struct Request {
        std::uint64_t id = 0;
        std::string path;
        QString patterns; // a listing's
        bool again = false;
        State state = State::None;
        QString refusal;      // why it got no answer, once Refused
        bool named = false;   // a listing whose names have come, before its details
        bool noPlace = false; // Refused while every place aside was taken
    };
    // An answer or its failure, as the thread aside leaves it.
    struct Outcome {
        FolderListing listing;
        PathFound found;
        QString failure; // empty when the call returned
    };
    // A call on its way: the newest request that awaits it, the patterns
    // that it lists with, and whether a listing asked again since it
    // started needs a newer answer than it will give.
    struct Running {
        std::uint64_t id = 0;
        QString patterns;
        bool stale = false;
    };

    Request& Current(Kind Which) { return current_[Which == Kind::Listing ? 0 : 1]; }
    const Request& Current(Kind Which) const { return current_[Which == Kind::Listing ? 0 : 1]; }
    std::map<std::string, Running>& Calls(Kind Which) {
        return running_[Which == Kind::Listing ? 0 : 1];
    }
    void Ask(Kind Which, const std::string& Path, const QString& Patterns, bool Again);
    void Start(Kind Which, const std::string& Path, const QString& Patterns);
    // Whether an answer from the call for `Path` with `Patterns` is for the
    // current request of its kind, as it asks for it.
    bool ForCurrent(Kind Which, const std::string& Path, const QString& Patterns) const;
    void Arrived(Kind Which, const std::string& Path, const QString& Patterns, Outcome Answer);
    void Refuse(Kind Which, QString Why, bool NoPlace = false);
    // A place aside has come free: a request refused for want of one is
    // asked again, as its message promised.
    void AskRefusedAgain();

    Seams seams_;
    Answers answers_;
    std::uint64_t lastId_ = 0;
    Request current_[2];
    std::map<std::string, Running> running_[2];
};
