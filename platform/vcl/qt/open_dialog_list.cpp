// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/open_dialog_list.h"

#include "platform/vcl/qt/file_names.h"

#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QTreeView>

#include <algorithm>
#include <utility>

#include <sys/stat.h>

namespace {

// "Images (*.bin *.img)" gives "*.bin" and "*.img"; "*.BIN" gives itself.
QStringList Patterns(const QString& Filter) {
    QString patterns = Filter;
    // The last brackets count, so that a description may have its own: "Disc (raw) (*.bin)" gives
    // "*.bin".
    const qsizetype open = Filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = Filter.lastIndexOf(QLatin1Char(')'));
    if (open >= 0 && close > open) {
        patterns = Filter.mid(open + 1, close - open - 1);
    }
    return patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The parts of an absolute path, "." and ".." taken as the path says, as
// Qt's dialog takes them.
std::vector<std::string> PartsOf(const std::string& Path) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= Path.size()) {
        // After the last slash find gives npos, which min turns into the path's length; the last
        // part is then taken and the loop ends. "/a/./b/../c" gives "a" and "c".
        const std::size_t slash = std::min(Path.find('/', at), Path.size());
        const std::string part = Path.substr(at, slash - at);
        if (part == "..") {
            // ".." at the top stays at the top.
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = slash + 1;
    }
    return parts;
}

// Joins the two with one slash: "/" and "a" give "/a", "/b" and "a" give "/b/a".
std::string Within(const std::string& Folder, const std::string& Name) {
    return (Folder == "/" ? std::string() : Folder) + "/" + Name;
}

// stat follows links, so a link to a folder counts as one; a path that cannot be looked up does
// not.
bool IsFolder(const std::string& Path) {
    struct stat info {};
    return ::stat(Path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

TOpenDialogList::TOpenDialogList(QObject* Parent) : QIdentityProxyModel(Parent) {
    // A reset of the folder model drops every row, the added ones with it.
    connect(this, &QAbstractItemModel::modelReset, this, [this] { folders_.clear(); });
    // A new order of Qt's rows loses the views' hold on a folder of the
    // list's own, which Qt cannot map: it is shown again.
    connect(this, &QAbstractItemModel::layoutChanged, this, [this] { ShowRoot(); });
}

TOpenDialogList::~TOpenDialogList() = default;

bool TOpenDialogList::Attach(QFileDialog& Dialog) {
    parts_ = DialogParts(Dialog);
    if (!parts_) {
        return false;
    }
    // Show does nothing while this is null, so it is set only once the parts are known to be
    // there.
    dialog_ = &Dialog;
    // This makes the dialog's file model the source of this one and gives the views new selection
    // models. The source model and the selection are therefore asked for only after it.
    Dialog.setProxyModel(this);
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (files != nullptr) {
        connect(files, &QFileSystemModel::rootPathChanged, this, [this](const QString& Path) {
            // While Show moves the dialog it calls QtShows itself; this is for the moves that the
            // user makes.
            if (!steering_) {
                QtShows(Path);
                if (!folders_.empty()) {
                    Read(*folders_.back());
                }
            }
        });
    }
    // A folder is not named in the box, as Qt's dialog has it.
    QItemSelectionModel* selection = parts_.list->selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this, [this, selection] {
        for (const QModelIndex& row : selection->selectedRows()) {
            const QModelIndex name = row.siblingAtColumn(0);
            // ItemNeverHasChildren is how flags() marks an added file, so an added folder is
            // passed over here.
            if (IsAdded(name) && (flags(name) & Qt::ItemNeverHasChildren)) {
                parts_.nameBox->setText(data(name).toString());
                return;
            }
        }
    });
    // Qt's dialog would take an added name for the top of the file system
    // and go there; it still enters its own folders and takes its own files.
    TakeOverActivation(Dialog, [this](const QModelIndex& Index) {
        const QModelIndex name = Index.siblingAtColumn(0);
        if (!IsAdded(name)) {
            EnterAsQtDoes(*dialog_, Index);
        } else if (!(flags(name) & Qt::ItemNeverHasChildren)) {
            Enter(name);
        } else {
            parts_.nameBox->setText(data(name).toString());
            // accept is protected in QFileDialog, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(dialog_, "accept");
        }
    });
    connect(&Dialog, &QFileDialog::filterSelected, this,
            [this](const QString& Filter) { SetNameFilter(Filter); });
    return true;
}

void TOpenDialogList::SetFilters(const QString& NameFilter) {
    filters_.clear();
    for (const QString& pattern : Patterns(NameFilter)) {
        // The expression is anchored at both ends: "*.bin" takes "a.BIN" but not "a.bin.txt".
        filters_.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
    }
}

void TOpenDialogList::SetNameFilter(const QString& NameFilter) {
    SetFilters(NameFilter);
    // The names held are those that the former filter let through, so a new filter needs a new
    // reading.
    if (!folders_.empty()) {
        Read(*folders_.back());
    }
}

void TOpenDialogList::ShowFolder(const std::string& Path, const QString& NameFilter) {
    // A choice made before does not carry over to a new start.
    chosen_.reset();
    SetFilters(NameFilter);
    Show(Path);
}

void TOpenDialogList::Show(const std::string& Path) {
    if (dialog_ == nullptr) {
        return;
    }
    const std::vector<std::string> parts = PartsOf(Path);
    std::string qtPath;
    // Counts the leading parts that Qt can show. In "/a/X/c", where X is not UTF-8, it ends at 1
    // with qtPath "/a"; X and c both become folders of the list's own, c too, because it lies
    // below X.
    std::size_t own = 0;
    while (own < parts.size() && IsUtf8Name(parts[own])) {
        qtPath += "/" + parts[own++];
    }
    if (qtPath.empty()) {
        qtPath.push_back('/');
    }
    // setDirectory can emit rootPathChanged, whose handler would start a reading of a folder that
    // may only be passed through.
    steering_ = true;
    dialog_->setDirectory(PathText(qtPath));
    steering_ = false;
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Called directly, as no signal comes when Qt already shows this folder. It also drops the
    // folders left from before.
    QtShows(files != nullptr ? files->rootPath() : QString());
    // Down the folders that Qt cannot show, each one named in the one before;
    // only the last is read.
    if (!folders_.empty() && folders_.front()->path == qtPath) {
        // Reached only when Qt's root is the folder asked for; otherwise the list stays at the
        // root that Qt has.
        for (; own < parts.size(); ++own) {
            // The reference is to the folder behind the pointer, so it outlives the push_back
            // below.
            TFolder& up = *folders_.back();
            // The folder above holds this single name for now, which is why the folder below it
            // has upName 0. It must be set first, as the index of the one below is made from that
            // row.
            SetNames(up, {TName{parts[own], PathText(parts[own]), true}});
            auto down = std::make_unique<TFolder>();
            down->path = Within(up.path, parts[own]);
            down->upName = 0;
            folders_.push_back(std::move(down));
        }
    }
    ShowRoot();
    if (!folders_.empty()) {
        Read(*folders_.back());
    }
}

std::string TOpenDialogList::ShownFolder() const {
    // The last folder is the one on show; the ones before it are the way down to it.
    if (!folders_.empty()) {
        return folders_.back()->path;
    }
    return dialog_ != nullptr ? NativePath(dialog_->directory().absolutePath()) : std::string();
}

TOpenDialogList::TOpen TOpenDialogList::Open(const QString& Typed) {
    // Qt's dialog takes the list's selection before the box's name, and
    // would take a folder of the list's own for the chosen file: it goes
    // in, as Qt goes into a folder of its own.
    for (const QModelIndex& row : parts_.list->selectionModel()->selectedRows()) {
        const QModelIndex name = row.siblingAtColumn(0);
        if (IsAdded(name) && !(flags(name) & Qt::ItemNeverHasChildren)) {
            Enter(name);
            return TOpen::Stays;
        }
    }
    // The first folder is Qt's and those after it the list's own. In one of the latter Qt cannot
    // resolve a typed name, so even a UTF-8 name is handled here.
    const bool ownShown = folders_.size() > 1;
    const std::string typed = NativePath(Typed);
    if (!ownShown && IsUtf8Name(typed)) {
        return TOpen::Qt;
    }
    // Comes after Qt's turn: an empty box counts as UTF-8, so in a folder of Qt's it is left to
    // Qt.
    if (typed.empty()) {
        return TOpen::Stays;
    }
    const bool absolute = typed.front() == '/';
    const std::string folder = ShownFolder();
    const std::string path = absolute ? typed : Within(folder, typed);
    bool isFolder = false;
    if (!absolute && typed.find('/') == std::string::npos && !folders_.empty()) {
        // A name of the shown folder is known as read; one that it lacks is
        // a file to come, which is the caller's to open or not.
        const std::vector<TName>& names = folders_.back()->names;
        const auto found = std::find_if(names.begin(), names.end(),
                                        [&](const TName& name) { return name.bytes == typed; });
        isFolder = found != names.end() && found->folder;
    } else {
        // An absolute path, or one with a slash, may lead out of the shown folder, so the file
        // system is asked.
        isFolder = IsFolder(path);
    }
    if (isFolder) {
        Show(path);
        return TOpen::Stays;
    }
    // The path need not exist; it is kept in the file system's bytes.
    chosen_ = path;
    return TOpen::Chosen;
}

bool TOpenDialogList::Matches(const QString& Name) const {
    // An empty filter lets every name through.
    if (filters_.empty()) {
        return true;
    }
    // A pattern's "?" or "*" takes an escape as it takes any character.
    QString shown = Name;
    // An escape is a lone low surrogate, and QRegularExpression finds no match in text that is not
    // valid UTF-16. Only the copy is changed.
    for (QChar& unit : shown) {
        if (unit.isLowSurrogate()) {
            unit = QChar::ReplacementCharacter;
        }
    }
    return std::any_of(filters_.begin(), filters_.end(), [&](const QRegularExpression& filter) {
        return filter.match(shown).hasMatch();
    });
}

void TOpenDialogList::DropFrom(std::size_t From) {
    // The deepest first, whose rows lie under a name of the one before.
    while (folders_.size() > From) {
        // The rows go while the folder is still in folders_, since IndexOf looks it up there, and
        // before it is freed, since the indexes of its rows carry its address.
        SetNames(*folders_.back(), {});
        folders_.pop_back();
    }
}

void TOpenDialogList::QtShows(const QString& Path) {
    // The former folders are dropped with their rows before another becomes the first.
    DropFrom(0);
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    const QModelIndex source =
        files != nullptr && !Path.isEmpty() ? files->index(Path) : QModelIndex();
    if (!source.isValid()) {
        return; // "Computer", the list of the file system's tops
    }
    auto first = std::make_unique<TFolder>();
    first->path = NativePath(Path);
    first->source = source;
    folders_.push_back(std::move(first));
}

void TOpenDialogList::Enter(const QModelIndex& Index) {
    const TFolder* up = FolderOf(Index);
    // Only a name in the folder on show can be entered. FolderOf finds nothing in an empty list,
    // so back() is not reached then.
    if (up == nullptr || up != folders_.back().get()) {
        return;
    }
    // Turns the row into a place in names: after 5 rows of Qt's, row 7 is names[2].
    const int at = Index.row() - Base(*up);
    if (at < 0 || at >= static_cast<int>(up->names.size())) {
        return;
    }
    auto down = std::make_unique<TFolder>();
    down->path = Within(up->path, up->names[static_cast<std::size_t>(at)].bytes);
    down->upName = at;
    // Added before ShowRoot, which shows the last folder. The views move there at once, and the
    // names follow when the reading is done.
    folders_.push_back(std::move(down));
    // A name left selected in the folder above would make Open stay put instead of taking what was
    // typed.
    parts_.list->selectionModel()->clear();
    ShowRoot();
    Read(*folders_.back());
}

void TOpenDialogList::ShowRoot() {
    if (folders_.empty() || !parts_) {
        return;
    }
    const QModelIndex root = IndexOf(*folders_.back());
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(parts_.list),
                                    static_cast<QAbstractItemView*>(parts_.tree)}) {
        // Views already at the root are left alone, so a layout change that did not move them sets
        // nothing anew.
        if (view->rootIndex() != root) {
            view->setRootIndex(root);
        }
    }
}

void TOpenDialogList::Read(TFolder& Folder) {
    if (reading_.count(Folder.path) != 0) {
        // One reading of a folder at a time: a hung one holds one thread.
        Folder.readAgain = true;
        return;
    }
    reading_.insert(Folder.path);
    // The callback carries the path and not the folder, which may be dropped before the names
    // arrive.
    const std::string path = Folder.path;
    ReadFolderNamesAside(
        this, path, [this, path](const std::vector<TFolderName>& Names) { Arrived(path, Names); });
}

void TOpenDialogList::Arrived(const std::string& Path, const std::vector<TFolderName>& Names) {
    // Erased before the test below, so that a folder left meanwhile can be read again when it is
    // next shown.
    reading_.erase(Path);
    if (folders_.empty() || folders_.back()->path != Path) {
        return; // no longer shown
    }
    TFolder& folder = *folders_.back();
    const bool own = folders_.size() > 1;
    std::vector<TName> shown;
    // Folders first, then the files that the filter lets through, as Qt's
    // dialog has them.
    for (const bool folders : {true, false}) {
        for (const TFolderName& name : Names) {
            // Qt lists the UTF-8 names of its own folder itself, so only the others are added
            // there; a folder of the list's own gets them all.
            if (name.folder != folders || (!own && IsUtf8Name(name.name))) {
                continue;
            }
            TName added{name.name, PathText(name.name), name.folder};
            // The filter holds back files only, so that folders can still be entered.
            if (name.folder || Matches(added.text)) {
                shown.push_back(std::move(added));
            }
        }
    }
    SetNames(folder, std::move(shown));
    // The flag is cleared before Read, which starts at once because the path was erased above.
    // Several requests during one reading so lead to one more, not to several.
    if (std::exchange(folder.readAgain, false)) {
        Read(folder);
    }
}

void TOpenDialogList::SetNames(TFolder& Folder, std::vector<TName> Names) {
    const auto same = [](const TName& a, const TName& b) {
        return a.bytes == b.bytes && a.folder == b.folder;
    };
    // With nothing changed no rows are signalled, and the views keep their selection and place.
    if (std::equal(Folder.names.begin(), Folder.names.end(), Names.begin(), Names.end(), same)) {
        return;
    }
    // A first folder whose source index is no longer valid has no place in the model, so its names
    // change without row signals.
    if (Folder.source.isValid() == false && &Folder == folders_.front().get()) {
        Folder.names = std::move(Names);
        return;
    }
    const QModelIndex parent = IndexOf(Folder);
    const int base = Base(Folder);
    if (!Folder.names.empty()) {
        // Both ends count: 3 names after 5 rows of Qt's are rows 5 to 7. The names change between
        // begin and end, so that rowCount agrees with the signals; old rows go before new ones
        // come.
        beginRemoveRows(parent, base, base + static_cast<int>(Folder.names.size()) - 1);
        Folder.names.clear();
        endRemoveRows();
    }
    if (!Names.empty()) {
        beginInsertRows(parent, base, base + static_cast<int>(Names.size()) - 1);
        Folder.names = std::move(Names);
        endInsertRows();
    }
}

// The row at which a folder's names start. In the first folder they follow Qt's rows, so with 5 of
// those they start at 5; a folder of the list's own holds nothing else and starts at 0.
int TOpenDialogList::Base(const TFolder& Folder) const {
    if (&Folder != folders_.front().get()) {
        return 0;
    }
    return Folder.source.isValid() ? sourceModel()->rowCount(Folder.source) : 0;
}

QModelIndex TOpenDialogList::IndexOf(const TFolder& Folder) const {
    if (&Folder == folders_.front().get()) {
        // The first folder is one of Qt's rows, so its index comes from the source model.
        return mapFromSource(Folder.source);
    }
    for (std::size_t k = 1; k < folders_.size(); ++k) {
        if (folders_[k].get() == &Folder) {
            const TFolder& up = *folders_[k - 1];
            // The index stands for the folder's name in the one above, so it carries the pointer
            // of the folder above, not its own.
            return createIndex(Base(up) + Folder.upName, 0, &up);
        }
    }
    return {};
}

// The folder that holds the name at Index, or null for a row of Qt's. The index's pointer is only
// compared with the folders still held and never followed, so an index left from a dropped folder
// does no more than fail to match.
const TOpenDialogList::TFolder* TOpenDialogList::FolderOf(const QModelIndex& Index) const {
    if (!Index.isValid() || Index.model() != this) {
        return nullptr;
    }
    for (const auto& folder : folders_) {
        if (folder.get() == Index.internalPointer()) {
            return folder.get();
        }
    }
    return nullptr;
}

// The folder whose names lie under Index, where FolderOf gives the one that Index lies in. Null
// for an added name that has not been entered and for the places that are wholly Qt's.
const TOpenDialogList::TFolder* TOpenDialogList::FolderAt(const QModelIndex& Index) const {
    if (folders_.empty() || Index.column() > 0) {
        return nullptr;
    }
    if (const TFolder* up = FolderOf(Index)) {
        // Of a folder's added names only the one entered has a folder below it: the next in
        // folders_, at the row that its upName gives.
        for (std::size_t k = 0; k + 1 < folders_.size(); ++k) {
            if (folders_[k].get() == up && Index.row() == Base(*up) + folders_[k + 1]->upName) {
                return folders_[k + 1].get();
            }
        }
        return nullptr;
    }
    const TFolder& first = *folders_.front();
    if (Index.isValid() && first.source.isValid() && mapToSource(Index) == first.source) {
        return &first;
    }
    return nullptr;
}

bool TOpenDialogList::IsAdded(const QModelIndex& Index) const {
    return FolderOf(Index) != nullptr;
}

QModelIndex TOpenDialogList::index(int Row, int Column, const QModelIndex& Parent) const {
    if (Row < 0 || Column < 0 || sourceModel() == nullptr) {
        return {};
    }
    const TFolder* folder = FolderAt(Parent);
    const bool ours = IsAdded(Parent);
    // An added name that is not entered has nothing below it, and Qt knows nothing of it.
    if (ours && folder == nullptr) {
        return {};
    }
    const int base = folder != nullptr ? Base(*folder) : 0;
    // With 5 rows of Qt's and 3 added ones, rows 0 to 4 are Qt's, 5 to 7 are made below, and 8
    // gives no index.
    if (folder == nullptr || Row < base) {
        return ours ? QModelIndex() : QIdentityProxyModel::index(Row, Column, Parent);
    }
    if (Row - base >= static_cast<int>(folder->names.size()) || Column >= columnCount(Parent)) {
        return {};
    }
    // The folder's address marks the index as added; FolderOf recognises it by that.
    return createIndex(Row, Column, folder);
}

QModelIndex TOpenDialogList::parent(const QModelIndex& Child) const {
    if (const TFolder* folder = FolderOf(Child)) {
        return IndexOf(*folder);
    }
    return QIdentityProxyModel::parent(Child);
}

// The base class goes by way of the source model, where an added row has no counterpart. Going
// through the parent also reaches an added row from one of Qt's.
QModelIndex TOpenDialogList::sibling(int Row, int Column, const QModelIndex& Index) const {
    return index(Row, Column, parent(Index));
}

int TOpenDialogList::rowCount(const QModelIndex& Parent) const {
    if (const TFolder* folder = FolderAt(Parent)) {
        // Qt's rows and the added ones together; this has to agree with the limits in index().
        return Base(*folder) + static_cast<int>(folder->names.size());
    }
    if (IsAdded(Parent) || Parent.column() > 0) {
        return 0;
    }
    return QIdentityProxyModel::rowCount(Parent);
}

bool TOpenDialogList::hasChildren(const QModelIndex& Parent) const {
    if (IsAdded(Parent)) {
        // An added folder reports children only once it is entered and its names have come.
        return FolderAt(Parent) != nullptr && rowCount(Parent) > 0;
    }
    return QIdentityProxyModel::hasChildren(Parent);
}

bool TOpenDialogList::canFetchMore(const QModelIndex& Parent) const {
    // An added name maps to an invalid source index, which the source model would take for its
    // top.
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
    const int at = Index.row() - Base(*folder);
    // Only the name: its size, type and date would need a look at the file.
    if (Index.column() != 0 || at < 0 || at >= static_cast<int>(folder->names.size())) {
        return {};
    }
    const TName& name = folder->names[static_cast<std::size_t>(at)];
    switch (Role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case QFileSystemModel::FileNameRole:
        return name.text;
    case QFileSystemModel::FilePathRole:
        // The path keeps its escapes, so NativePath gives back the exact bytes.
        return PathText(Within(folder->path, name.bytes));
    case Qt::DecorationRole: {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files != nullptr && files->iconProvider() != nullptr) {
            // The icon is asked for by kind and not by file, so the file is not looked at.
            return files->iconProvider()->icon(name.folder ? QAbstractFileIconProvider::Folder
                                                           : QAbstractFileIconProvider::File);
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
    return {{Qt::DisplayRole, data(Index, Qt::DisplayRole)},
            {Qt::DecorationRole, data(Index, Qt::DecorationRole)}};
}

Qt::ItemFlags TOpenDialogList::flags(const QModelIndex& Index) const {
    const TFolder* folder = FolderOf(Index);
    if (folder == nullptr) {
        return QIdentityProxyModel::flags(Index);
    }
    const int at = Index.row() - Base(*folder);
    const bool isFolder = at >= 0 && at < static_cast<int>(folder->names.size()) &&
                          folder->names[static_cast<std::size_t>(at)].folder;
    // The missing ItemNeverHasChildren is what tells a folder from a file in Attach and Open. A
    // row outside the names counts as a file.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable |
           (isFolder ? Qt::NoItemFlags : Qt::ItemNeverHasChildren);
}

// The base class would hand the index's pointer on to the source model, which would take a TFolder
// for a node of its own. An added name so maps to nothing.
QModelIndex TOpenDialogList::mapToSource(const QModelIndex& ProxyIndex) const {
    if (IsAdded(ProxyIndex)) {
        return {};
    }
    return QIdentityProxyModel::mapToSource(ProxyIndex);
}
