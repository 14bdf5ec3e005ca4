// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/open_dialog/folder_watch.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <map>
#include <mutex>
#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

// The queues that listings aside have set up, each for its folder, until
// the window takes the one of the folder it lists; the newest for a folder
// replaces an older one.
struct FolderWatch::Handoff {
    std::mutex lock;
    std::map<std::string, int> queues;

    void Put(const std::string& Folder, int Queue) {
        const std::lock_guard<std::mutex> hold(lock);
        int& slot = queues.try_emplace(Folder, -1).first->second;
        if (slot >= 0) {
            ::close(slot);
        }
        slot = Queue;
    }
    int Take(const std::string& Folder) {
        const std::lock_guard<std::mutex> hold(lock);
        const auto found = queues.find(Folder);
        if (found == queues.end()) {
            return -1;
        }
        const int queue = found->second;
        queues.erase(found);
        return queue;
    }
    // The others are for folders no longer shown.
    void Drop() {
        const std::lock_guard<std::mutex> hold(lock);
        for (const auto& [folder, queue] : queues) {
            ::close(queue);
        }
        queues.clear();
    }
    ~Handoff() { Drop(); }
};

FolderWatch::FolderWatch(QObject* Context, std::function<void()> Changed)
    : context_(Context), changed_(std::move(Changed)), handoff_(std::make_shared<Handoff>()) {}

FolderWatch::~FolderWatch() {
    Stop();
}

FileSystemRequests::Lister FolderWatch::WatchedListing() const {
    return [handoff = handoff_](const std::string& Folder, const QString& Patterns,
                                const ListingSteps& Steps) {
        constexpr std::uint32_t Changes = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                          IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF |
                                          IN_MOVE_SELF | IN_ONLYDIR;
        // Without a watch (past PATH_MAX, out of watches) the folder is
        // listed all the same, and F5 lists it again.
        const int queue = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (queue >= 0 && ::inotify_add_watch(queue, Folder.c_str(), Changes) >= 0) {
            handoff->Put(Folder, queue);
        } else if (queue >= 0) {
            ::close(queue);
        }
        return ListFolderInSteps(Folder, Patterns, Steps);
    };
}

void FolderWatch::Stop() {
    handoff_->Drop();
    ++stops_;
    // What the old watch told is the next one's to tell: its queue was set
    // up before the listing that replaces it read the folder.
    pending_ = false;
    folder_.clear();
    notifier_.reset();
    if (queue_ >= 0) {
        ::close(queue_);
        queue_ = -1;
    }
}

void FolderWatch::Listed(const std::string& Folder) {
    const int queue = handoff_->Take(Folder);
    handoff_->Drop();
    if (queue < 0) {
        // Listed again without a new watch: the one there is still tells.
        if (Folder != folder_) {
            Stop();
        }
        return;
    }
    Stop();
    folder_ = Folder;
    queue_ = queue;
    notifier_ = std::make_unique<QSocketNotifier>(queue, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, context_, [this] { Drain(); });
}

void FolderWatch::Drain() {
    alignas(inotify_event) char news[4096];
    while (::read(queue_, news, sizeof news) > 0) {
    }
    if (pending_) {
        return;
    }
    pending_ = true;
    QTimer::singleShot(QuietMs, context_, [this, stops = stops_] {
        // A watch replaced meanwhile has its own news, and its own wait.
        if (stops == stops_) {
            pending_ = false;
            changed_();
        }
    });
}
