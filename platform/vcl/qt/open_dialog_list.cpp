// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/open_dialog_list.h"

#include "platform/vcl/qt/file_names.h"

#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QTreeView>

#include <algorithm>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The names in the folder `Path` (bytes) that are not UTF-8, as text, in
// the order of their bytes: files of every kind but folders, and no hidden
// ones, as the dialog shows the others.
QStringList NamesQtLeavesOut(const QString& Path) {
    QStringList names;
    DIR* folder = ::opendir(NativePath(Path).c_str());
    if (folder == nullptr) {
        return names;
    }
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.empty() || name.front() == '.' || IsUtf8Name(name)) {
            continue;
        }
        struct stat info {};
        if (::fstatat(::dirfd(folder), name.c_str(), &info, 0) != 0 || S_ISDIR(info.st_mode)) {
            continue;
        }
        found.push_back(name);
    }
    ::closedir(folder);
    std::sort(found.begin(), found.end());
    for (const std::string& name : found) {
        names << PathText(name);
    }
    return names;
}

// "Images (*.bin *.img)" gives "*.bin" and "*.img"; "*.BIN" gives itself.
QStringList Patterns(const QString& Filter) {
    QString patterns = Filter;
    const qsizetype open = Filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = Filter.lastIndexOf(QLatin1Char(')'));
    if (open >= 0 && close > open) {
        patterns = Filter.mid(open + 1, close - open - 1);
    }
    return patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

TOpenDialogList::TOpenDialogList(QObject* Parent) : QIdentityProxyModel(Parent) {
    // A reset of the folder model drops every row, the added ones with it.
    connect(this, &QAbstractItemModel::modelReset, this, [this] { folders_.clear(); });
}

TOpenDialogList::~TOpenDialogList() = default;

void TOpenDialogList::Attach(QFileDialog& Dialog) {
    Dialog.setProxyModel(this);
    QLineEdit* nameBox = Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* list = Dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (list == nullptr || nameBox == nullptr) {
        return;
    }
    QFileDialog* dialog = &Dialog;
    QItemSelectionModel* selection = list->selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this, [this, selection, nameBox] {
        for (const QModelIndex& row : selection->selectedRows()) {
            if (IsAdded(row)) {
                nameBox->setText(data(row).toString());
                return;
            }
        }
    });
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(list),
                                    static_cast<QAbstractItemView*>(Dialog.findChild<QTreeView*>(
                                        QStringLiteral("treeView")))}) {
        if (view == nullptr) {
            continue;
        }
        // Qt's dialog would take an added file for the top of the file
        // system and go there; it still enters folders and takes its own
        // files.
        if (!disconnect(view, SIGNAL(activated(QModelIndex)), dialog,
                        SLOT(_q_enterDirectory(QModelIndex)))) {
            continue;
        }
        connect(view, &QAbstractItemView::activated, dialog,
                [this, dialog, nameBox](const QModelIndex& index) {
                    if (IsAdded(index)) {
                        nameBox->setText(data(index.siblingAtColumn(0)).toString());
                        QMetaObject::invokeMethod(dialog, "accept");
                    } else {
                        QMetaObject::invokeMethod(dialog, "_q_enterDirectory",
                                                  Q_ARG(QModelIndex, index));
                    }
                });
    }
    connect(dialog, &QFileDialog::filterSelected, this,
            [this](const QString& Filter) { Refresh(Filter); });
}

void TOpenDialogList::Refresh(const QString& NameFilter) {
    filters_.clear();
    for (const QString& pattern : Patterns(NameFilter)) {
        filters_.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
    }
    for (auto& [key, folder] : folders_) {
        if (!folder->source.isValid()) {
            continue;
        }
        const QModelIndex parent = mapFromSource(folder->source);
        const int base = sourceModel()->rowCount(folder->source);
        const QStringList names = Listed(folder->path);
        if (names == folder->names) {
            continue;
        }
        if (!folder->names.isEmpty()) {
            beginRemoveRows(parent, base, base + static_cast<int>(folder->names.size()) - 1);
            folder->names.clear();
            endRemoveRows();
        }
        if (!names.isEmpty()) {
            beginInsertRows(parent, base, base + static_cast<int>(names.size()) - 1);
            folder->names = names;
            endInsertRows();
        }
    }
}

bool TOpenDialogList::Matches(const QString& Name) const {
    if (filters_.empty()) {
        return true;
    }
    // A pattern's "?" or "*" takes a stand-in as it takes any character.
    QString shown = Name;
    for (QChar& unit : shown) {
        if (unit.isLowSurrogate()) {
            unit = QChar::ReplacementCharacter;
        }
    }
    return std::any_of(filters_.begin(), filters_.end(), [&](const QRegularExpression& filter) {
        return filter.match(shown).hasMatch();
    });
}

QStringList TOpenDialogList::Listed(const QString& Path) const {
    QStringList names;
    for (const QString& name : NamesQtLeavesOut(Path)) {
        if (Matches(name)) {
            names << name;
        }
    }
    return names;
}

TOpenDialogList::TFolder* TOpenDialogList::Added(const QModelIndex& SourceFolder) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files == nullptr || !SourceFolder.isValid() || SourceFolder.column() != 0 ||
        !files->isDir(SourceFolder)) {
        return nullptr;
    }
    auto& folder = folders_[SourceFolder.internalPointer()];
    if (folder == nullptr) {
        folder = std::make_unique<TFolder>();
    }
    // Seen for the first time, or a folder made where a gone one was.
    if (folder->source != SourceFolder) {
        folder->source = SourceFolder;
        folder->path = files->filePath(SourceFolder);
        folder->names = Listed(folder->path);
    }
    return folder.get();
}

const TOpenDialogList::TFolder* TOpenDialogList::FolderOf(const QModelIndex& Index) const {
    if (!Index.isValid() || Index.model() != this) {
        return nullptr;
    }
    for (const auto& [key, folder] : folders_) {
        if (folder.get() == Index.internalPointer()) {
            return folder.get();
        }
    }
    return nullptr;
}

bool TOpenDialogList::IsAdded(const QModelIndex& Index) const {
    return FolderOf(Index) != nullptr;
}

QModelIndex TOpenDialogList::index(int Row, int Column, const QModelIndex& Parent) const {
    if (Row < 0 || Column < 0 || IsAdded(Parent) || sourceModel() == nullptr) {
        return {};
    }
    const QModelIndex sourceParent = mapToSource(Parent);
    const int base = sourceModel()->rowCount(sourceParent);
    if (Row < base) {
        return QIdentityProxyModel::index(Row, Column, Parent);
    }
    TFolder* folder = Added(sourceParent);
    if (folder == nullptr || Row - base >= folder->names.size() ||
        Column >= sourceModel()->columnCount(sourceParent)) {
        return {};
    }
    return createIndex(Row, Column, folder);
}

QModelIndex TOpenDialogList::parent(const QModelIndex& Child) const {
    if (const TFolder* folder = FolderOf(Child)) {
        return mapFromSource(folder->source);
    }
    return QIdentityProxyModel::parent(Child);
}

QModelIndex TOpenDialogList::sibling(int Row, int Column, const QModelIndex& Index) const {
    return index(Row, Column, parent(Index));
}

int TOpenDialogList::rowCount(const QModelIndex& Parent) const {
    if (IsAdded(Parent)) {
        return 0;
    }
    const int base = QIdentityProxyModel::rowCount(Parent);
    const TFolder* folder = Parent.column() > 0 ? nullptr : Added(mapToSource(Parent));
    return base + (folder != nullptr ? static_cast<int>(folder->names.size()) : 0);
}

bool TOpenDialogList::hasChildren(const QModelIndex& Parent) const {
    return !IsAdded(Parent) && QIdentityProxyModel::hasChildren(Parent);
}

bool TOpenDialogList::canFetchMore(const QModelIndex& Parent) const {
    return !IsAdded(Parent) && QIdentityProxyModel::canFetchMore(Parent);
}

void TOpenDialogList::fetchMore(const QModelIndex& Parent) {
    if (!IsAdded(Parent)) {
        QIdentityProxyModel::fetchMore(Parent);
    }
}

QVariant TOpenDialogList::data(const QModelIndex& Index, int Role) const {
    const TFolder* folder = FolderOf(Index);
    if (folder == nullptr) {
        return QIdentityProxyModel::data(Index, Role);
    }
    if (Index.column() != 0) {
        return {};
    }
    const int base = sourceModel()->rowCount(folder->source);
    const qsizetype at = Index.row() - base;
    if (at < 0 || at >= folder->names.size()) {
        return {};
    }
    const QString& name = folder->names[at];
    switch (Role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case QFileSystemModel::FileNameRole:
        return name;
    case QFileSystemModel::FilePathRole:
        return folder->path + QLatin1Char('/') + name;
    case Qt::DecorationRole: {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files != nullptr && files->iconProvider() != nullptr) {
            return files->iconProvider()->icon(QAbstractFileIconProvider::File);
        }
        return {};
    }
    default:
        return {};
    }
}

QMap<int, QVariant> TOpenDialogList::itemData(const QModelIndex& Index) const {
    if (!IsAdded(Index)) {
        return QIdentityProxyModel::itemData(Index);
    }
    return {{Qt::DisplayRole, data(Index, Qt::DisplayRole)}};
}

Qt::ItemFlags TOpenDialogList::flags(const QModelIndex& Index) const {
    if (IsAdded(Index)) {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    }
    return QIdentityProxyModel::flags(Index);
}

QModelIndex TOpenDialogList::mapToSource(const QModelIndex& ProxyIndex) const {
    if (IsAdded(ProxyIndex)) {
        return {};
    }
    return QIdentityProxyModel::mapToSource(ProxyIndex);
}
