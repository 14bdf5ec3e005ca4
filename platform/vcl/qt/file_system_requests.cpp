// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/file_system_requests.h"

#include "platform/vcl/qt/file_names.h"

#include <exception>
#include <memory>
#include <new>
#include <utility>

#include <pthread.h>

namespace {

// As the message names it: its last name, "/" for the top.
QString NameOf(const std::string& Path) {
    return Path == "/" ? QStringLiteral("/") : ShownName(LastName(Path));
}

// What an exception on a thread aside says.
QString WhyOf(const std::exception_ptr& Thrown) {
    // Rethrowing is how the type behind the pointer is told, so Thrown must hold an exception.
    // bad_alloc comes before std::exception, its base, which would otherwise take it and show its
    // what() text instead.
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

// Nothing is asked yet. The seams are the way to threads, timers and the file system, and the
// answers are where every outcome goes. Later closures capture this object, so it has to outlive
// whatever the seams still hold.
FileSystemRequests::FileSystemRequests(Seams With, Answers To)
    : seams_(std::move(With)), answers_(std::move(To)) {}

void FileSystemRequests::List(const std::string& Folder, const QString& Patterns) {
    Ask(Kind::Listing, Folder, Patterns);
}

void FileSystemRequests::LookUp(const std::string& Path) {
    Ask(Kind::LookUp, Path, QString());
}

// Forgets the request but not its call, which cannot be stopped and stays in Calls. When its
// answer comes, Arrived finds that the ids no longer agree and drops it. Leaving a listing also
// sets detailing_ to 0, so that batches still on their way are dropped too.
void FileSystemRequests::Leave(Kind Which) {
    detailing_ = Which == Kind::Listing ? 0 : detailing_;
    Request& request = Current(Which);
    // Read before the request is blanked, so that said() goes out only when Says had a text that
    // now disappears.
    const bool spoke = request.state != State::None;
    request = Request{};
    if (spoke) {
        answers_.said();
    }
}

// A late request is still awaited: Late changes what is shown, while an answer that comes after
// all is taken as usual.
bool FileSystemRequests::Awaits(Kind Which) const {
    const State state = Current(Which).state;
    return state == State::Waiting || state == State::Late;
}

// Narrower than Awaits: a request that has turned Late no longer counts here.
bool FileSystemRequests::Waiting() const {
    return Current(Kind::Listing).state == State::Waiting ||
           Current(Kind::LookUp).state == State::Waiting;
}

QString FileSystemRequests::Says(Kind Which) const {
    const Request& request = Current(Which);
    const QString name = NameOf(request.path);
    switch (request.state) {
    case State::None:
        return {};
    case State::Waiting:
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

// Replaces the current request of its kind. With "/a" asked as 1, "/b" as 2 and "/a" again as 3,
// the first call for "/a" is still running, so its entry is given id 3 and its answer serves
// request 3. The answer for "/b" carries 2 and is dropped.
void FileSystemRequests::Ask(Kind Which, const std::string& Path, const QString& Patterns) {
    const std::uint64_t id = ++lastId_;
    detailing_ = Which == Kind::Listing ? 0 : detailing_;
    Current(Which) = Request{id, Path, Patterns, State::Waiting, {}};
    answers_.said();
    seams_.after(AnswersWithinMs, [this, Which, id] {
        Request& request = Current(Which);
        // The timer is never cancelled. One set for an earlier request finds another id here, and
        // one whose request has been answered or refused finds another state, so neither does
        // anything.
        if (request.id == id && request.state == State::Waiting) {
            request.state = State::Late;
            answers_.said();
        }
    });
    // On its way already, for an earlier request: its answer serves this one.
    const auto running = Calls(Which).find(Path);
    if (running != Calls(Which).end()) {
        // Only the id changes. The entry keeps the patterns its call was started with, and its
        // named mark, as Arrived and Named need both to tell whether that call's result fits the
        // new request.
        running->second.id = id;
        return;
    }
    Start(Which, Path, Patterns);
}

// Also called by Arrived to read a folder once more for the same request, so it leaves the
// request's id and state as they are and starts no new timer.
void FileSystemRequests::Start(Kind Which, const std::string& Path, const QString& Patterns) {
    auto outcome = std::make_shared<Outcome>();
    // A listing in steps posts its names and details as they come.
    const auto named = [this, Path, post = seams_.post](FolderListing Names) {
        // The seam is copied into the closure, so the reading thread does not go through this
        // object to post. The shared pointer lets the names be moved out again, which a plain
        // capture, const inside the lambda, would not allow.
        post([this, Path, names = std::make_shared<FolderListing>(std::move(Names))] {
            Named(Path, std::move(*names));
        });
    };
    const auto detailed = [this, Path, post = seams_.post](std::vector<NameDetails> Batch) {
        post([this, Path, batch = std::make_shared<std::vector<NameDetails>>(std::move(Batch))] {
            const auto running = Calls(Kind::Listing).find(Path);
            // Details count only for the listing whose names were handed over last. Once anything
            // else is listed, detailing_ is 0, and asking for the same folder again gives the
            // entry a new id, so old batches match neither way.
            if (running != Calls(Kind::Listing).end() && running->second.id == detailing_ &&
                detailing_ != 0) {
                answers_.detailed(std::move(*batch));
            }
        });
    };
    auto call = [outcome, Which, Path, Patterns, list = seams_.list, lookUp = seams_.lookUp,
                 inSteps = seams_.listInSteps, named, detailed] {
        // Named, so that the calls still stuck show by name.
        ::pthread_setname_np(::pthread_self(),
                             Which == Kind::Listing ? "korvel listing" : "korvel look-up");
        // Whatever is thrown becomes text on this thread, and the outcome carries it to Arrived
        // like any other answer.
        try {
            if (Which == Kind::Listing && inSteps) {
                outcome->listing = inSteps(Path, Patterns, named, detailed);
            } else if (Which == Kind::Listing) {
                outcome->listing = list(Path, Patterns);
            } else {
                outcome->found = lookUp(Path);
            }
        } catch (...) {
            outcome->failure = WhyOf(std::current_exception());
        }
    };
    // The outcome is shared by both closures: call fills it in, and then posts it onward for
    // Arrived to move from.
    auto then = [this, outcome, Which, Path, Patterns, post = seams_.post] {
        post([this, outcome, Which, Path, Patterns] {
            Arrived(Which, Path, Patterns, std::move(*outcome));
        });
    };
    const AsideStart started = seams_.start(std::move(call), std::move(then));
    if (started == AsideStart::Started) {
        // The entry takes the id of the request current now, by which Arrived and Named recognise
        // the answer. A call that did not start leaves no entry, so asking again later makes a
        // fresh attempt.
        Calls(Which)[Path] = Running{Current(Which).id, Patterns};
        return;
    }
    Refuse(Which, started == AsideStart::NoPlace
                      ? QStringLiteral("%1 calls to the file system have not answered yet; "
                                       "nothing more is asked of it until one has.")
                            .arg(MostCallsAside)
                      : QStringLiteral("%1 cannot be asked for now: no thread could be started.")
                            .arg(NameOf(Path)));
}

void FileSystemRequests::Arrived(Kind Which, const std::string& Path, const QString& Patterns,
                                 Outcome Answer) {
    const auto running = Calls(Which).find(Path);
    // 0 stands for no entry. Ids are counted up before use, so the first is 1 and no request is
    // given 0.
    const std::uint64_t awaited = running != Calls(Which).end() ? running->second.id : 0;
    const bool named = running != Calls(Which).end() && running->second.named;
    if (running != Calls(Which).end()) {
        // Erased before anything else is decided: the call is over, and a Start below must be able
        // to enter a new one under the same path.
        Calls(Which).erase(running);
    }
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
    // Listed with other patterns than the ones now asked for, or asked for
    // again once its names had gone: the folder answers, so it is asked
    // again.
    if (Which == Kind::Listing && (Patterns != request.patterns || named)) {
        Start(Which, Path, request.patterns);
        return;
    }
    // Blanked before the answers are told, as they may ask for something new at once; blanking
    // afterwards would wipe out that new request.
    request = Request{};
    answers_.said();
    if (Which == Kind::Listing) {
        answers_.listed(std::move(Answer.listing));
    } else {
        answers_.found(Path, Answer.found);
    }
}

// The request stays in place as Refused, so Says keeps giving the reason until the next Ask or
// Leave. It is no longer awaited, so an answer that still comes is dropped.
void FileSystemRequests::Refuse(Kind Which, QString Why) {
    Request& request = Current(Which);
    request.state = State::Refused;
    request.refusal = std::move(Why);
    answers_.said();
    answers_.failed(Which);
}

// Takes the first part of a listing in steps as the answer to the request. The call goes on
// running, so its entry stays and is marked, and detailing_ lets its later batches through.
void FileSystemRequests::Named(const std::string& Path, FolderListing Names) {
    const auto running = Calls(Kind::Listing).find(Path);
    Request& request = Current(Kind::Listing);
    // For a request that the user has left, or with other patterns: the
    // whole answer decides.
    if (running == Calls(Kind::Listing).end() || request.id != running->second.id ||
        !Awaits(Kind::Listing) || running->second.patterns != request.patterns) {
        return;
    }
    running->second.named = true;
    // Set before the request is blanked, which loses the id.
    detailing_ = request.id;
    request = Request{};
    answers_.said();
    answers_.listed(std::move(Names));
}
