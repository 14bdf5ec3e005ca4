// SPDX-License-Identifier: MIT
#pragma once

// The watch on the folder that the open dialog shows: it tells the window's
// thread when a name there is made, removed, renamed or written, so that
// the list follows the file system. The watch is set up on a thread aside,
// since setting it up looks the folder's path up and a hung mount may never
// answer; its news is then read on the window's thread from the kernel's
// queue, which never waits for a file system.

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

class FolderWatch {
  public:
    using Post = std::function<void(std::function<void()>)>;
    // `Changed` runs on the window's thread (`Context`'s), at most once per
    // `QuietMs` however many names change at once; `Later` runs a function
    // on that thread from any thread.
    FolderWatch(QObject* Context, Post Later, std::function<void()> Changed);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Watches `Folder` (absolute) from now on, and the one before no more.
    void Watch(const std::string& Folder);
    void Stop();

    static constexpr int QuietMs = 200;

  private:
    void Ready(std::uint64_t Id, int Queue);
    void Drain();

    QObject* context_;
    Post later_;
    std::function<void()> changed_;
    std::uint64_t id_ = 0; // the watch asked for last
    std::string folder_;
    int queue_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool pending_ = false; // a change is waiting for its quiet time
};
