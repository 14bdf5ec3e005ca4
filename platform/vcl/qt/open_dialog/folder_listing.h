// SPDX-License-Identifier: MIT
#pragma once

// What the open dialog learns from the file system: a folder's names, and
// what a typed path names. Each call here waits as long as the file system
// does, so the dialog makes them on threads aside (calls_aside.h), never on
// the window's. A path past PATH_MAX, which the kernel refuses whole, is
// followed name by name from "/".

#include "platform/vcl/qt/open_dialog/file_names.h"
#include "platform/vcl/qt/open_dialog/name_details.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ListedName {
    std::string bytes;      // the name as the folder holds it
    bool kindKnown = false; // from the folder's entry or from its details
    bool isFolder = false;
    bool matches = true;      // one of the listing's patterns matches it
    qint64 size = -1;         // a file's bytes; -1 where not known
    qint64 modified = NoTime; // seconds since the epoch

    // As the list shows it (file_names.h), made when it is asked for.
    QString Shown() const { return ShownName(bytes); }
    // Whether the list shows it: a folder, or a file that a pattern matches.
    bool Listed() const { return kindKnown && (isFolder || matches); }
    // Takes what its details told; a kind its entry gave stays.
    void Take(const NameDetails& Details);
};

inline void ListedName::Take(const NameDetails& Details) {
    isFolder = kindKnown ? isFolder : Details.isFolder;
    kindKnown = true;
    size = Details.size;
    modified = Details.modified;
}

struct FolderListing {
    std::string folder; // the folder read, its links resolved where they can be
    int error = 0;      // why the folder could not be read; 0 when it was
    // Sorted as a person sorts names ("a2" before "a10", case aside: see
    // name_order.h), folders among files; no hidden names.
    std::vector<ListedName> names;
};

// Told of a listing as it is read: its names as soon as the folder's
// entries are read, each with its kind (where an entry gives none: a link, a
// file system that tells none, its details are asked first), sorted,
// without sizes and dates; then the details of those it lists, in batches
// as they come, each by its index in the names told.
struct ListingSteps {
    std::function<void(FolderListing)> names;
    DetailsCame details;
};

// Reads the folder `Folder` (absolute, clean): its names, their kinds, sizes
// and times. Files are listed where one of `Patterns` matches their shown
// name without regard to case ("*.bin;*.img" or "*.bin *.img"), every file
// where there are none. Its patterns are made here, on the thread that
// reads, from the text. The listing comes whole, with only the names it
// lists.
FolderListing ListFolder(const std::string& Folder, const QString& Patterns);

// The same, told to `Steps` as it is read.
FolderListing ListFolderInSteps(const std::string& Folder, const QString& Patterns,
                                const ListingSteps& Steps);

struct PathFound {
    int error = 0; // why it cannot be looked up (ENOENT: it is not there)
    bool isFolder = false;
};

// What the absolute, clean `Path` names, its links followed.
PathFound LookUpPath(const std::string& Path);
