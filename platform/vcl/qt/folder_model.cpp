// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/folder_model.h"

#include "platform/vcl/qt/dialog_icons.h"
#include "platform/vcl/qt/file_names.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <utility>

// The icons are made once here and handed out for every row, so painting the list makes none.
FolderModel::FolderModel(QObject* Parent)
    : QAbstractTableModel(Parent), folderIcon_(DialogIconOf(DialogIcon::Folder)),
      fileIcon_(DialogIconOf(DialogIcon::File)) {}

// The rows change altogether, so the model is reset rather than told of single changes, and
// indexes held by views become invalid. Ordering happens between the two calls, so no view sees
// the names unsorted.
void FolderModel::SetNames(std::vector<ListedName> Names) {
    beginResetModel();
    names_ = std::move(Names);
    Order();
    endResetModel();
}

void FolderModel::Clear() {
    SetNames({});
}

// Compares the bytes, which identify a name in its folder, and searches from the top. The row
// holds only until the next SetNames or sort.
std::optional<int> FolderModel::RowOf(const std::string& Bytes) const {
    const auto found = std::find_if(names_.begin(), names_.end(),
                                    [&](const ListedName& Name) { return Name.bytes == Bytes; });
    if (found == names_.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - names_.begin());
}

int FolderModel::rowCount(const QModelIndex& Parent) const {
    // A table's cells have no children, so there are no rows beneath a valid index.
    return Parent.isValid() ? 0 : static_cast<int>(names_.size());
}

int FolderModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : ColumnCount;
}

QVariant FolderModel::data(const QModelIndex& Index, int Role) const {
    // NameAt does not check its row, so one past the end has to be turned away first.
    if (!Index.isValid() || Index.row() >= rowCount()) {
        return {};
    }
    const ListedName& name = NameAt(Index.row());
    switch (Index.column()) {
    case NameColumn:
        switch (Role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return name.shown;
        case Qt::AccessibleTextRole:
            return SpokenName(name.bytes);
        case Qt::DecorationRole:
            return name.folder ? folderIcon_ : fileIcon_;
        default:
            return {};
        }
    case SizeColumn:
        if (Role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        }
        // Folders and files of unknown size have -1 and show an empty cell. The traditional format
        // counts in steps of 1024: 1536 bytes are shown as 1.5 kB in an English locale.
        if (Role == Qt::DisplayRole && name.size >= 0) {
            return QLocale().formattedDataSize(name.size, 1, QLocale::DataSizeTraditionalFormat);
        }
        return {};
    case DateColumn:
        // 0 means that the time is not known, so the cell stays empty instead of showing 1970.
        if (Role == Qt::DisplayRole && name.modified != 0) {
            return QLocale().toString(QDateTime::fromSecsSinceEpoch(name.modified),
                                      QLocale::ShortFormat);
        }
        return {};
    default:
        return {};
    }
}

QVariant FolderModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole) {
        return {};
    }
    switch (Section) {
    case NameColumn:
        return QStringLiteral("Name");
    case SizeColumn:
        return QStringLiteral("Size");
    case DateColumn:
        return QStringLiteral("Date Modified");
    default:
        return {};
    }
}

Qt::ItemFlags FolderModel::flags(const QModelIndex& Index) const {
    return Index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Column and direction are kept for the names that SetNames brings later. The parameter hides the
// method of the same name, hence the this-> in the call.
void FolderModel::sort(int Column, Qt::SortOrder Order) {
    sortColumn_ = Column;
    sortOrder_ = Order;
    beginResetModel();
    this->Order();
    endResetModel();
}

void FolderModel::Order() {
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    const auto key = [this](const ListedName& Name) {
        switch (sortColumn_) {
        case SizeColumn:
            return Name.size;
        case DateColumn:
            return Name.modified;
        default:
            // Made a qint64 like the size and the time, as the lambda's returns must all have one
            // type. A column that is neither size nor date sorts by name.
            return qint64{Name.nameOrder};
        }
    };
    // Direction turns only the key around. With a and b of 10 bytes and c of 20, descending by
    // size gives c, a, b: the tie still runs by name. Folders are set apart before direction is
    // looked at, and as ListFolder gives them all size -1, sorting by size leaves them in name
    // order.
    std::sort(names_.begin(), names_.end(), [&](const ListedName& a, const ListedName& b) {
        if (a.folder != b.folder) {
            return a.folder;
        }
        const qint64 ka = key(a);
        const qint64 kb = key(b);
        if (ka != kb) {
            return descending ? kb < ka : ka < kb;
        }
        return a.nameOrder < b.nameOrder;
    });
}
