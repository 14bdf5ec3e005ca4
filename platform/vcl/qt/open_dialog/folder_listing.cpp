// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/open_dialog/folder_listing.h"

#include "platform/vcl/qt/open_dialog/name_details.h"
#include "platform/vcl/qt/open_dialog/name_order.h"

#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder `Path` opened for reading; -1 with errno set when it cannot be.
int OpenFolder(const std::string& Path) {
    constexpr int Flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    int folder = ::open(Path.c_str(), Flags);
    if (folder >= 0 || errno != ENAMETOOLONG) {
        return folder;
    }
    // Too long for the kernel whole: each name from the one before.
    folder = ::open("/", Flags);
    const std::string_view all(Path);
    std::size_t at = 1;
    while (folder >= 0 && at < all.size()) {
        const std::size_t end = std::min(all.find('/', at), all.size());
        const std::string name(all.substr(at, end - at));
        const int next = ::openat(folder, name.c_str(), Flags);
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
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(Path.c_str(), nullptr),
                                                           &std::free);
    return real ? std::string(real.get()) : Path;
}

bool IsAscii(const QString& Text) {
    return std::all_of(Text.begin(), Text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// One pattern of a file type. "*.bin", the usual kind, is an ending of
// ASCII bytes, matched on the name's bytes; any other is a regular
// expression of its own, made by the thread that uses it, matched on the
// shown name.
struct NamePattern {
    std::string ending; // lowered; the whole pattern but its "*"
    std::unique_ptr<QRegularExpression> expression;

    bool Matches(const std::string& Bytes) const {
        if (!expression) {
            return Bytes.size() >= ending.size() &&
                   std::equal(ending.begin(), ending.end(),
                              Bytes.end() - static_cast<std::ptrdiff_t>(ending.size()),
                              [](char Lowered, char Byte) {
                                  return Lowered == (Byte >= 'A' && Byte <= 'Z'
                                                         ? static_cast<char>(Byte - 'A' + 'a')
                                                         : Byte);
                              });
        }
        return expression->match(ShownName(Bytes)).hasMatch();
    }
};

std::vector<NamePattern> NamePatterns(const QString& Patterns) {
    std::vector<NamePattern> patterns;
    const QStringList words = QString(Patterns)
                                  .replace(QLatin1Char(';'), QLatin1Char(' '))
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        NamePattern pattern;
        const QString rest = word.mid(1);
        if (word.startsWith(QLatin1Char('*')) && IsAscii(rest) &&
            !rest.contains(QRegularExpression(QStringLiteral("[*?\\[\\]\\\\]")))) {
            pattern.ending = rest.toLower().toStdString();
        } else {
            pattern.expression = std::make_unique<QRegularExpression>(
                QRegularExpression::wildcardToRegularExpression(
                    word, QRegularExpression::DefaultWildcardConversion),
                QRegularExpression::CaseInsensitiveOption);
        }
        patterns.push_back(std::move(pattern));
    }
    return patterns;
}

bool Matches(const std::string& Bytes, const std::vector<NamePattern>& Patterns) {
    return Patterns.empty() ||
           std::any_of(Patterns.begin(), Patterns.end(),
                       [&](const NamePattern& Pattern) { return Pattern.Matches(Bytes); });
}

// A first guess of the folder's count of names, from its size, so that
// the names are gathered without moving them as they grow: more than it
// holds on the usual file systems (an unused reserve costs no memory).
std::size_t NamesFor(int Folder) {
    struct stat info {};
    if (::fstat(Folder, &info) != 0 || info.st_size <= 0) {
        return 64;
    }
    return std::min<std::size_t>(static_cast<std::size_t>(info.st_size) / 8 + 64,
                                 std::size_t{1} << 22);
}

// The names of `Folder`, in the order they came, each with its kind where
// its entry gives it.
std::vector<ListedName> ReadEntries(DIR* Folder, int Descriptor,
                                    const std::vector<NamePattern>& Patterns, int& Error) {
    std::vector<ListedName> names;
    names.reserve(NamesFor(Descriptor));
    errno = 0;
    while (const dirent* entry = ::readdir(Folder)) {
        const std::string_view bytes(entry->d_name);
        // Hidden, as desktops hide them; "." and ".." among them.
        if (bytes.empty() || bytes.front() == '.') {
            continue;
        }
        ListedName name;
        name.bytes = bytes;
        // A link may name a folder: only its details tell.
        name.kindKnown = entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK;
        name.isFolder = entry->d_type == DT_DIR;
        name.matches = Matches(name.bytes, Patterns);
        names.push_back(std::move(name));
        errno = 0;
    }
    Error = errno;
    return names;
}

std::vector<ListedName> InPersonOrder(std::vector<ListedName> Names) {
    std::vector<const std::string*> bytes;
    bytes.reserve(Names.size());
    for (const ListedName& name : Names) {
        bytes.push_back(&name.bytes);
    }
    const std::vector<std::size_t> order = PersonOrder(bytes);
    std::vector<ListedName> sorted;
    sorted.reserve(Names.size());
    for (const std::size_t from : order) {
        sorted.push_back(std::move(Names[from]));
    }
    return sorted;
}

} // namespace

FolderListing ListFolder(const std::string& Folder, const QString& Patterns) {
    return ListFolderInSteps(Folder, Patterns, {});
}

FolderListing ListFolderInSteps(const std::string& Folder, const QString& Patterns,
                                const ListingSteps& Steps) {
    const std::vector<NamePattern> patterns = NamePatterns(Patterns);
    FolderListing listing;
    listing.folder = Resolved(Folder);
    const int descriptor = OpenFolder(Folder);
    if (descriptor < 0) {
        listing.error = errno;
        return listing;
    }
    DIR* folder = ::fdopendir(descriptor);
    if (folder == nullptr) {
        listing.error = errno;
        ::close(descriptor);
        return listing;
    }
    try {
        listing.names = InPersonOrder(ReadEntries(folder, descriptor, patterns, listing.error));
        // Asks the details of the names `At`, telling them to `Told` too.
        const auto ask = [&](const std::vector<std::size_t>& At, const DetailsCame& Told) {
            std::vector<std::string> asked;
            asked.reserve(At.size());
            for (const std::size_t i : At) {
                asked.push_back(listing.names[i].bytes);
            }
            AskDetails(descriptor, asked, [&](std::vector<NameDetails> Batch) {
                for (NameDetails& details : Batch) {
                    details.index = At[details.index];
                    listing.names[details.index].Take(details);
                }
                if (Told) {
                    Told(std::move(Batch));
                }
            });
        };
        // A name whose entry gives no kind (a link, or a file system that
        // tells none) has its details asked first: until they come, the
        // list has no place for it. A file that no pattern matches is not
        // shown: its details are not asked.
        std::vector<std::size_t> unknown;
        std::vector<std::size_t> listed;
        for (std::size_t i = 0; i < listing.names.size(); ++i) {
            const ListedName& name = listing.names[i];
            if (!name.kindKnown) {
                unknown.push_back(i);
            } else if (name.Listed()) {
                listed.push_back(i);
            }
        }
        ask(unknown, {});
        if (Steps.names) {
            FolderListing read;
            read.folder = listing.folder;
            read.error = listing.error;
            read.names = listing.names;
            Steps.names(std::move(read));
        }
        ask(listed, Steps.details);
        listing.names.erase(std::remove_if(listing.names.begin(), listing.names.end(),
                                           [](const ListedName& Name) { return !Name.Listed(); }),
                            listing.names.end());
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
    if (found != 0 && errno == ENAMETOOLONG) {
        const int folder = OpenFolder(ParentPath(Path));
        if (folder < 0) {
            return {errno, false};
        }
        found = ::fstatat(folder, LastName(Path).c_str(), &info, 0);
        const int why = errno;
        ::close(folder);
        errno = why;
    }
    if (found != 0) {
        return {errno, false};
    }
    return {0, S_ISDIR(info.st_mode)};
}
