// SPDX-License-Identifier: MIT
#pragma once

// The names in a folder as the file system holds them (bytes), read on a
// thread of its own: a slow or hung file system then holds up that thread,
// never the window's.

#include <QObject>

#include <functional>
#include <string>
#include <vector>

struct TFolderName {
    std::string name; // bytes, no folder part
    bool folder = false;
    bool operator==(const TFolderName&) const = default;
};

// The names in the folder `Path` (bytes), without "." and ".." and without
// hidden ones (a leading "."), as the dialog shows the others; in the order
// of their bytes. None when the folder cannot be read. Waits as long as the
// file system does.
std::vector<TFolderName> ReadFolderNames(const std::string& Path);

// ReadFolderNames on a thread of its own, then `Done` with the names on
// `Receiver`'s thread, unless the receiver has gone by then. The thread is
// never waited for, so one hung on a folder holds up nothing else.
void ReadFolderNamesAside(QObject* Receiver, const std::string& Path,
                          std::function<void(std::vector<TFolderName>)> Done);
