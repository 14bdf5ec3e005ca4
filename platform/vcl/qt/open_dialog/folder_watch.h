// SPDX-License-Identifier: MIT
#pragma once

// The watch on the folder that the open dialog shows: it tells the window's
// thread when a name there is made, removed, renamed or written, so that
// the list follows the file system. The watch is set up by the listing's
// own call aside, just before it reads the folder, since setting it up
// looks the folder's path up and a hung mount may never answer; so no
// change between the listing and the watch is missed, and a hung folder
// holds no second call. Its news is then read on the window's thread from
// the kernel's queue, which never waits for a file system.

#include "platform/vcl/qt/open_dialog/file_system_requests.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QObject;
class QSocketNotifier;

class FolderWatch {
  public:
    // `Changed` runs on `Context`'s thread, at most once per QuietMs
    // however many names change at once.
    FolderWatch(QObject* Context, std::function<void()> Changed);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // A listing (as ListFolder) that sets up the folder's watch first; for
    // threads aside.
    FileSystemRequests::Lister WatchedListing() const;
    // The folder's listing has come in: from now on its watch tells.
    void Listed(const std::string& Folder);
    // No folder is watched, until the next listing has come in.
    void Stop();

    static constexpr int QuietMs = 200;

  private:
    struct Handoff;
    void Drain();

    QObject* context_;
    std::function<void()> changed_;
    std::shared_ptr<Handoff> handoff_;
    std::string folder_; // the folder watched; empty when none
    int queue_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool pending_ = false; // a change waits for its quiet time
    std::uint64_t stops_ = 0;
};
