// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/folder_names.h"

#include <QMetaObject>

#include <algorithm>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>

std::vector<TFolderName> ReadFolderNames(const std::string& Path) {
    std::vector<TFolderName> names;
    DIR* folder = ::opendir(Path.c_str());
    if (folder == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(folder)) {
        TFolderName found{entry->d_name, false};
        if (found.name.empty() || found.name.front() == '.') {
            continue;
        }
        // A link to a folder counts as a folder, as Qt's dialog has it.
        if (entry->d_type == DT_DIR) {
            found.folder = true;
        } else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            found.folder =
                ::fstatat(::dirfd(folder), entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
        }
        names.push_back(std::move(found));
    }
    ::closedir(folder);
    std::sort(names.begin(), names.end(),
              [](const TFolderName& a, const TFolderName& b) { return a.name < b.name; });
    return names;
}

namespace {

// Where a finished reading goes: the receiver while it lives. It forgets the
// receiver as that goes, under the lock, so that nothing is posted to an
// object that has gone.
struct TMailbox {
    std::mutex lock;
    QObject* receiver = nullptr;
};

} // namespace

void ReadFolderNamesAside(QObject* Receiver, const std::string& Path,
                          std::function<void(std::vector<TFolderName>)> Done) {
    auto mailbox = std::make_shared<TMailbox>();
    mailbox->receiver = Receiver;
    auto watch = std::make_shared<QMetaObject::Connection>();
    *watch = QObject::connect(Receiver, &QObject::destroyed, [mailbox] {
        const std::lock_guard<std::mutex> hold(mailbox->lock);
        mailbox->receiver = nullptr;
    });
    const auto read = [mailbox, watch, Path, Done = std::move(Done)] {
        std::vector<TFolderName> names = ReadFolderNames(Path);
        const std::lock_guard<std::mutex> hold(mailbox->lock);
        if (mailbox->receiver != nullptr) {
            // Posted; a receiver that goes before it is delivered drops it.
            QMetaObject::invokeMethod(
                mailbox->receiver,
                [watch, Done, names = std::move(names)] {
                    QObject::disconnect(*watch);
                    Done(names);
                },
                Qt::QueuedConnection);
        }
    };
    try {
        std::thread(read).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the names do not come, as from a hung folder.
        QObject::disconnect(*watch);
    }
}
