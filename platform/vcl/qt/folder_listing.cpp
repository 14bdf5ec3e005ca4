// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/folder_listing.h"

#include "platform/vcl/qt/file_names.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <new>
#include <numeric>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder `Path` opened for reading; -1 with errno set when it cannot be.
int OpenFolder(const std::string& Path) {
    // The path must be absolute and clean, as the walk below starts at "/" and takes each stretch
    // between slashes for a name. The caller owns the descriptor returned.
    constexpr int Flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    int folder = ::open(Path.c_str(), Flags);
    if (folder >= 0 || errno != ENAMETOOLONG) {
        return folder;
    }
    // Too long for the kernel whole: each name from the one before.
    folder = ::open("/", Flags);
    const std::string_view all(Path);
    // Starts past the leading slash. For "/a/b", at is 1 and end 2, giving "a"; then at is 3 and
    // end 4, giving "b"; at 5 the walk is over. For "/" it takes no step. A single name that is
    // too long fails in openat with the same error as before.
    std::size_t at = 1;
    while (folder >= 0 && at < all.size()) {
        const std::size_t end = std::min(all.find('/', at), all.size());
        const std::string name(all.substr(at, end - at));
        const int next = ::openat(folder, name.c_str(), Flags);
        // Kept across close, which may change errno, so that the caller sees why openat failed. A
        // failure makes folder -1, which ends the loop.
        const int why = errno;
        ::close(folder);
        errno = why;
        folder = next;
        at = end + 1;
    }
    return folder;
}

// `Path` as the kernel resolves it; as it is where that cannot be told.
std::string Resolved(const std::string& Path) {
    // realpath allocates the text with malloc, so it is released with free.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(Path.c_str(), nullptr),
                                                           &std::free);
    return real ? std::string(real.get()) : Path;
}

bool Matches(const QString& Name, const std::vector<QRegularExpression>& Patterns) {
    return Patterns.empty() ||
           std::any_of(Patterns.begin(), Patterns.end(), [&](const QRegularExpression& Pattern) {
               return Pattern.match(Name).hasMatch();
           });
}

// Folders first, then as a person sorts names; equal texts by their bytes.
void SortByName(std::vector<ListedName>& Names) {
    // Sorts indices rather than names, with each collation key made once instead of at every
    // comparison. The names stay put until the order is settled, as the comparison still reads
    // their bytes.
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(Names.size());
    for (const ListedName& name : Names) {
        keys.push_back(collator.sortKey(name.shown));
    }
    std::vector<std::size_t> order(Names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (Names[a].folder != Names[b].folder) {
            return Names[a].folder;
        }
        const int compared = keys[a].compare(keys[b]);
        // "A.bin" and "a.bin" are equal to the collator, as case is left aside. Their bytes
        // decide, so the order does not depend on how the folder happened to return them.
        return compared != 0 ? compared < 0 : Names[a].bytes < Names[b].bytes;
    });
    std::vector<ListedName> sorted;
    sorted.reserve(Names.size());
    for (const std::size_t from : order) {
        sorted.push_back(std::move(Names[from]));
        // Counted through folders and files together, so each name has a place of its own, which
        // FolderModel sorts by and uses to break ties.
        sorted.back().nameOrder = static_cast<int>(sorted.size() - 1);
    }
    Names = std::move(sorted);
}

// The patterns of one filter entry, each a regular expression of its own,
// made by the thread that uses it.
std::vector<QRegularExpression> NamePatterns(const QString& Patterns) {
    // "*.bin; *.img" becomes "*.bin  *.img" and then two words, the empty part between the spaces
    // being skipped. An empty text gives no patterns, which Matches takes as everything. The
    // conversion anchors each expression, so "*.bin" does not match "a.bin.txt".
    std::vector<QRegularExpression> patterns;
    const QStringList words = QString(Patterns)
                                  .replace(QLatin1Char(';'), QLatin1Char(' '))
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(
                                  word, QRegularExpression::DefaultWildcardConversion),
                              QRegularExpression::CaseInsensitiveOption);
    }
    return patterns;
}

} // namespace

// Reports failure in the listing's error rather than by throwing for a folder that cannot be
// opened or for memory that runs out while it is read.
FolderListing ListFolder(const std::string& Folder, const QString& Patterns) {
    const std::vector<QRegularExpression> patterns = NamePatterns(Patterns);
    FolderListing listing;
    listing.folder = Resolved(Folder);
    const int descriptor = OpenFolder(Folder);
    if (descriptor < 0) {
        listing.error = errno;
        return listing;
    }
    // On success the stream owns the descriptor, and closedir closes both. Only when this fails is
    // the descriptor still ours to close.
    DIR* folder = ::fdopendir(descriptor);
    if (folder == nullptr) {
        listing.error = errno;
        ::close(descriptor);
        return listing;
    }
    // Memory can run out while names are gathered or sorted; caught here, it still lets closedir
    // run below.
    try {
        // readdir returns null both at the end and on an error, and only errno tells them apart,
        // so it has to be 0 before each call that may be the last.
        errno = 0;
        while (const dirent* entry = ::readdir(folder)) {
            const std::string_view bytes(entry->d_name);
            // Hidden, as desktops hide them; "." and ".." among them.
            if (bytes.empty() || bytes.front() == '.') {
                continue;
            }
            ListedName name;
            // Copied, because the entry's memory may be reused by the next readdir.
            name.bytes = bytes;
            name.shown = ShownName(bytes);
            struct stat info {};
            // Links followed, as a folder reached through one is a folder.
            if (::fstatat(descriptor, entry->d_name, &info, 0) == 0) {
                name.folder = S_ISDIR(info.st_mode);
                name.size = name.folder ? -1 : static_cast<qint64>(info.st_size);
                name.modified = static_cast<qint64>(info.st_mtime);
            } else {
                // A link whose target is gone comes here: its type is a link, not a folder, so it
                // is listed as a file, with size -1 and time 0 left as not known.
                name.folder = entry->d_type == DT_DIR;
            }
            // The patterns narrow files only; folders stay listed, so that one can still go into
            // them.
            if (name.folder || Matches(name.shown, patterns)) {
                listing.names.push_back(std::move(name));
            }
            // A failed fstatat above leaves its own error behind, which would otherwise be taken
            // for a failed reading at the end.
            errno = 0;
        }
        // When reading breaks off midway, the names gathered so far are kept and sorted beside the
        // error.
        listing.error = errno;
        SortByName(listing.names);
    } catch (const std::bad_alloc&) {
        listing.names.clear();
        listing.error = ENOMEM;
    }
    ::closedir(folder);
    return listing;
}

PathFound LookUpPath(const std::string& Path) {
    struct stat info {};
    int found = ::stat(Path.c_str(), &info);
    // Only the length sends the path this way: the parent is opened name by name, and the last
    // name is then looked up inside it. Any other error is the answer itself.
    if (found != 0 && errno == ENAMETOOLONG) {
        const int folder = OpenFolder(ParentPath(Path));
        if (folder < 0) {
            return {errno, false};
        }
        found = ::fstatat(folder, LastName(Path).c_str(), &info, 0);
        // Saved over close, since the return below reports errno when fstatat failed.
        const int why = errno;
        ::close(folder);
        errno = why;
    }
    if (found != 0) {
        return {errno, false};
    }
    return {0, S_ISDIR(info.st_mode)};
}
