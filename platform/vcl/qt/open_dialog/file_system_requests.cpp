// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/open_dialog/file_system_requests.h"

#include "platform/vcl/qt/open_dialog/file_names.h"

#include <exception>
#include <memory>
#include <new>
#include <utility>

#include <pthread.h>

namespace {

// As the message names it: its last name, "/" for the root.
QString NameOf(const std::string& Path) {
    // LastName gives an empty text for the root, so it needs a case of its own.
    return Path == "/" ? QStringLiteral("/") : ShownName(LastName(Path));
}

// What an exception on a thread aside says.
QString WhyOf(const std::exception_ptr& Thrown) {
    // Throwing it again is the way to learn its type. bad_alloc has to be caught before
    // std::exception, its base.
    try {
        std::rethrow_exception(Thrown);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("out of memory");
    } catch (const std::exception& Error) {
        return QString::fromLocal8Bit(Error.what());
    } catch (...) {
        return QStringLiteral("an unknown error");
    }
}

} // namespace

FileSystemRequests::FileSystemRequests(Seams With, Answers To)
    : seams_(std::move(With)), answers_(std::move(To)) {}

void FileSystemRequests::List(const std::string& Folder, const QString& Patterns, bool Again) {
    Ask(Kind::Listing, Folder, Patterns, Again);
}

void FileSystemRequests::LookUp(const std::string& Path) {
    Ask(Kind::LookUp, Path, QString(), false);
}

// The call itself is not stopped and keeps its entry in `running_`. The emptied request has id 0,
// which no asking gets, so the answer finds no match when it arrives. A refused request that is
// left is not asked again either.
void FileSystemRequests::Leave(Kind Which) {
    Request& request = Current(Which);
    const bool spoke = request.state != State::None;
    request = Request{};
    if (spoke) {
        answers_.said();
    }
}

bool FileSystemRequests::Awaits(Kind Which) const {
    const State state = Current(Which).state;
    return state == State::Waiting || state == State::Late;
}

bool FileSystemRequests::Waiting() const {
    return Current(Kind::Listing).state == State::Waiting ||
           Current(Kind::LookUp).state == State::Waiting;
}

QString FileSystemRequests::Says(Kind Which) const {
    const Request& request = Current(Which);
    const QString name = NameOf(request.path);
    // Once the names show, neither waiting nor lateness is told, as only details are outstanding.
    // A refusal is still told.
    if (request.named && request.state != State::Refused) {
        return {};
    }
    switch (request.state) {
    case State::None:
        return {};
    case State::Waiting:
        if (request.again) {
            return {};
        }
        return Which == Kind::Listing ? QStringLiteral("Reading %1...").arg(name)
                                      : QStringLiteral("Looking for %1...").arg(name);
    case State::Late:
        return QStringLiteral("%1 does not answer. You can go up, go elsewhere or cancel.")
            .arg(name);
    case State::Refused:
        return request.refusal;
    }
    return {};
}

void FileSystemRequests::Ask(Kind Which, const std::string& Path, const QString& Patterns,
                             bool Again) {
    const std::uint64_t id = ++lastId_;
    // A copy, since the next line overwrites the request and `named` is worked out from the old
    // one further down.
    const Request before = Current(Which);
    Current(Which) = Request{id, Path, Patterns, Again, State::Waiting, {}};
    answers_.said();
    // This timer is never cancelled. The id makes it do nothing for a newer request, and the state
    // does so for one already answered or refused.
    seams_.after(AnswersWithinMs, [this, Which, id] {
        Request& request = Current(Which);
        if (request.id == id && request.state == State::Waiting) {
            request.state = State::Late;
            answers_.said();
        }
    });
    // On its way already, for an earlier request: its answer serves this one.
    const auto running = Calls(Which).find(Path);
    if (running != Calls(Which).end()) {
        // Asked again while its names show: they are still the ones shown,
        // and their details are still theirs.
        Current(Which).named = before.named && before.id == running->second.id;
        // Set only after the comparison above, which needs the id that awaited the call until now.
        // Take folder A asked as 1, B as 2 and A again as 3: the call for A still holds 1 while
        // `before` is 2, so `named` stays false and details are held back.
        running->second.id = id;
        // Once stale, a call stays so, even if a later asking comes without `Again`.
        running->second.stale = running->second.stale || Again;
        return;
    }
    Start(Which, Path, Patterns);
}

void FileSystemRequests::Start(Kind Which, const std::string& Path, const QString& Patterns) {
    // Shared, since both `call` and `then` use it after this function has returned.
    auto outcome = std::make_shared<Outcome>();
    // Names and details before the whole answer go its way, to the current
    // request only.
    ListingSteps early;
    // This part runs on the thread aside, so `this` is merely passed along and is used only inside
    // the posted function. `post` is a copy for the same reason.
    early.names = [this, Path, Patterns, post = seams_.post](FolderListing Names) {
        // std::function may copy what it holds; with the shared pointer such a copy does not copy
        // the listing.
        post([this, Path, Patterns, names = std::make_shared<FolderListing>(std::move(Names))] {
            if (ForCurrent(Kind::Listing, Path, Patterns)) {
                answers_.listed(std::move(*names), false);
                // The folder has answered: its names show, and what is still
                // to come is their details, which no message waits for.
                Request& request = Current(Kind::Listing);
                if (!request.named) {
                    request.named = true;
                    answers_.said();
                }
            }
        });
    };
    early.details = [this, Path, Patterns, post = seams_.post](std::vector<NameDetails> Batch) {
        post([this, Path, Patterns,
              batch = std::make_shared<std::vector<NameDetails>>(std::move(Batch))] {
            // Only onto the names that this call told: a request that came
            // back to its folder meanwhile shows others until the whole
            // answer.
            if (ForCurrent(Kind::Listing, Path, Patterns) && Current(Kind::Listing).named &&
                answers_.detailed) {
                answers_.detailed(std::move(*batch));
            }
        });
    };
    auto call = [outcome, Which, Path, Patterns, early = std::move(early), list = seams_.list,
                 lookUp = seams_.lookUp] {
        // Named, so that the calls still stuck show by name.
        ::pthread_setname_np(::pthread_self(),
                             Which == Kind::Listing ? "korvel listing" : "korvel look-up");
        try {
            if (Which == Kind::Listing) {
                outcome->listing = list(Path, Patterns, early);
            } else {
                outcome->found = lookUp(Path);
            }
        } catch (...) {
            // Turned into text on the thread that threw it. Arrived tells a failure by this text
            // not being empty.
            outcome->failure = WhyOf(std::current_exception());
        }
    };
    auto then = [this, outcome, Which, Path, Patterns, post = seams_.post] {
        post([this, outcome, Which, Path, Patterns] {
            Arrived(Which, Path, Patterns, std::move(*outcome));
        });
    };
    const AsideStart started = seams_.start(std::move(call), std::move(then));
    if (started == AsideStart::Started) {
        // Entered after the start, yet in time: the answer is posted to this same thread, so
        // Arrived runs later and finds the entry.
        Calls(Which)[Path] = Running{Current(Which).id, Patterns};
        return;
    }
    // No entry is made for a call that did not start, or later askings for the path would wait for
    // it in vain. Only a want of places sets `noPlace`; without a thread the request stays refused
    // until it is asked anew or left.
    Refuse(Which,
           started == AsideStart::NoPlace
               ? QStringLiteral("%1 calls to the file system have not answered yet; "
                                "nothing more is asked of it until one has.")
                     .arg(MostCallsAside)
               : QStringLiteral("%1 cannot be asked for now: no thread could be started.")
                     .arg(NameOf(Path)),
           started == AsideStart::NoPlace);
}

bool FileSystemRequests::ForCurrent(Kind Which, const std::string& Path,
                                    const QString& Patterns) const {
    const auto& calls = running_[Which == Kind::Listing ? 0 : 1];
    const auto running = calls.find(Path);
    const Request& request = Current(Which);
    // `stale` plays no part here: early names of a stale call may still show until the folder has
    // been read again.
    return running != calls.end() && running->second.id == request.id &&
           Patterns == request.patterns && Awaits(Which);
}

void FileSystemRequests::Arrived(Kind Which, const std::string& Path, const QString& Patterns,
                                 Outcome Answer) {
    const auto running = Calls(Which).find(Path);
    // Ids start at 1, so 0 can stand for no entry. Both values are read before the erase, which
    // ends the iterator.
    const std::uint64_t awaited = running != Calls(Which).end() ? running->second.id : 0;
    const bool stale = running != Calls(Which).end() && running->second.stale;
    if (running != Calls(Which).end()) {
        // The entry has to go before anything is asked again below. Otherwise Ask would find it
        // for the same path and join a call that has already ended.
        Calls(Which).erase(running);
    }
    // Comes before the checks that drop an answer, since a dropped one frees its place too.
    AskRefusedAgain();
    Request& request = Current(Which);
    // For a request that the user has left: dropped.
    if (awaited == 0 || request.id != awaited || !Awaits(Which)) {
        return;
    }
    if (!Answer.failure.isEmpty()) {
        Refuse(Which, QStringLiteral("%1 cannot be %2: %3")
                          .arg(NameOf(Path),
                               Which == Kind::Listing ? QStringLiteral("read")
                                                      : QStringLiteral("looked up"),
                               Answer.failure));
        return;
    }
    // Listed with other patterns than the ones now asked for, or before a
    // change that asked for it again: the folder answers, so it is asked
    // again; what it gave meanwhile shows.
    if (Which == Kind::Listing && (Patterns != request.patterns || stale)) {
        // Names listed with other patterns are not shown. If "*.c" was running when "*.h" was
        // asked for, the first answer is passed over and the folder is read with "*.h".
        if (stale && Patterns == request.patterns) {
            answers_.listed(std::move(Answer.listing), false);
        }
        // The request keeps its id and state, so its deadline still counts from the Ask and does
        // not begin anew.
        Start(Which, Path, request.patterns);
        return;
    }
    // Emptied before the answer is handed on, so that a callback can ask for something new at once
    // without having that request wiped here.
    request = Request{};
    answers_.said();
    if (Which == Kind::Listing) {
        answers_.listed(std::move(Answer.listing), true);
    } else {
        answers_.lookedUp(Path, Answer.found);
    }
}

void FileSystemRequests::AskRefusedAgain() {
    for (const Kind kind : {Kind::Listing, Kind::LookUp}) {
        // A copy, because Ask replaces the current request while it still uses these arguments.
        const Request refused = Current(kind);
        if (refused.state == State::Refused && refused.noPlace) {
            // If there is still no place, this ends in Refuse with `noPlace` set once more, and
            // the request waits for the next answer to arrive.
            Ask(kind, refused.path, refused.patterns, refused.again);
        }
    }
}

void FileSystemRequests::Refuse(Kind Which, QString Why, bool NoPlace) {
    Request& request = Current(Which);
    // Path, patterns and id stay, so that AskRefusedAgain can repeat the request. All is set
    // before `said`, since Says reads it from here.
    request.state = State::Refused;
    request.refusal = std::move(Why);
    request.noPlace = NoPlace;
    answers_.said();
    answers_.failed(Which);
}
