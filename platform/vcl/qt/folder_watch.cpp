// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/folder_watch.h"

#include "platform/vcl/calls_aside.h"

#include <QSocketNotifier>
#include <QTimer>

#include <memory>
#include <utility>

#include <pthread.h>
#include <sys/inotify.h>
#include <unistd.h>

// Keeps an inotify watch on one folder and turns bursts of its events into single calls of
// `changed_`. Watch has the queue made on a thread aside and posted back to Ready, which hooks it
// to a notifier; Drain then empties it and starts a timer for the quiet time. Stop raises `id_`,
// so a queue or timer that carries an older id is known to be outdated when it comes.
FolderWatch::FolderWatch(QObject* Context, Post Later, std::function<void()> Changed)
    : context_(Context), later_(std::move(Later)), changed_(std::move(Changed)) {}

FolderWatch::~FolderWatch() {
    Stop();
}

void FolderWatch::Stop() {
    ++id_;
    folder_.clear();
    // The notifier goes before its descriptor is closed, so that it never watches a closed or
    // reused number.
    notifier_.reset();
    if (queue_ >= 0) {
        ::close(queue_);
        queue_ = -1;
    }
}

void FolderWatch::Watch(const std::string& Folder) {
    // With no queue yet, even the same folder is asked for afresh.
    if (Folder == folder_ && queue_ >= 0) {
        return;
    }
    Stop();
    folder_ = Folder;
    const std::uint64_t id = id_;
    auto queue = std::make_shared<int>(-1);
    // Without a place or a thread the folder goes unwatched; F5 still lists it.
    StartAside(
        [queue, Folder] {
            ::pthread_setname_np(::pthread_self(), "korvel watch");
            const int made = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            constexpr std::uint32_t Changes = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                              IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF |
                                              IN_MOVE_SELF | IN_ONLYDIR;
            if (made >= 0 && ::inotify_add_watch(made, Folder.c_str(), Changes) < 0) {
                ::close(made);
                // `*queue` stays -1, which Ready takes as nothing to watch.
                return;
            }
            *queue = made;
        },
        [this, id, queue, later = later_] { later([this, id, queue] { Ready(id, *queue); }); });
}

void FolderWatch::Ready(std::uint64_t Id, int Queue) {
    // For a folder no longer shown, or after the dialog stopped watching.
    if (Id != id_) {
        // Nothing else owns this queue, so it would leak if it were not closed here.
        if (Queue >= 0) {
            ::close(Queue);
        }
        return;
    }
    if (Queue < 0) {
        return;
    }
    queue_ = Queue;
    notifier_ = std::make_unique<QSocketNotifier>(Queue, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, context_, [this] { Drain(); });
}

void FolderWatch::Drain() {
    alignas(inotify_event) char news[4096];
    // The events are thrown away, as only their coming matters. The queue does not block, so read
    // fails once it is empty and ends the loop.
    while (::read(queue_, news, sizeof news) > 0) {
    }
    if (pending_) {
        return;
    }
    pending_ = true;
    QTimer::singleShot(QuietMs, context_, [this, id = id_] {
        pending_ = false;
        if (id == id_) {
            changed_();
        }
    });
}
