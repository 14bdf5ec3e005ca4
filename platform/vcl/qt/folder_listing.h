// SPDX-License-Identifier: MIT
#pragma once

// What the open dialog learns from the file system: a folder's names, and
// what a typed path names. Each call here waits as long as the file system
// does, so the dialog makes them on threads aside (calls_aside.h), never on
// the window's. A path past PATH_MAX, which the kernel refuses whole, is
// followed name by name from "/".

#include <QString>

#include <string>
#include <vector>

struct ListedName {
    std::string bytes; // the name as the folder holds it
    QString shown;     // as the list shows it (file_names.h)
    bool folder = false;
    qint64 size = -1;    // a file's bytes; -1 where not known
    qint64 modified = 0; // seconds since the epoch; 0 where not known
    int nameOrder = 0;   // its place when sorted by name
};

struct FolderListing {
    std::string folder; // the folder read, its links resolved where they can be
    int error = 0;      // why the folder could not be read; 0 when it was
    // The folders, then the files that match, each sorted as a person
    // sorts names ("a2" before "a10", case aside); no hidden names.
    std::vector<ListedName> names;
};

// Reads the folder `Folder` (absolute, clean): its names, their kinds, sizes
// and times, sorted. Files are listed where one of `Patterns` matches their
// shown name without regard to case ("*.bin;*.img" or "*.bin *.img"), every
// file where there are none. Its patterns are made here, on the thread that
// reads, from the text.
FolderListing ListFolder(const std::string& Folder, const QString& Patterns);

struct PathFound {
    int error = 0; // why it cannot be looked up (ENOENT: it is not there)
    bool folder = false;
};

// What the absolute, clean `Path` names, its links followed.
PathFound LookUpPath(const std::string& Path);
