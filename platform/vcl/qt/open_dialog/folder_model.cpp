// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/open_dialog/folder_model.h"

#include "platform/vcl/qt/open_dialog/dialog_icons.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>

#include <algorithm>
#include <iterator>
#include <utility>

// Shows a folder's listing as a table, through an array of names and two index arrays over it.
// names_ keeps the listing's order for as long as that listing is shown, since batches of details
// name their targets by position in it; rows_ holds the positions shown, in display order, and
// rowOf_ is its inverse. SetNames() replaces all three within a model reset, TakeDetails() fills
// in sizes and times, and sort() reorders only the two index arrays. Cell texts are made from
// names_ on demand in data().
FolderModel::FolderModel(QObject* Parent)
    : QAbstractTableModel(Parent), folderIcon_(DialogIconOf(DialogIcon::Folder)),
      fileIcon_(DialogIconOf(DialogIcon::File)) {}

void FolderModel::SetNames(std::vector<ListedName> Names) {
    beginResetModel();
    names_ = std::move(Names);
    rows_.clear();
    rows_.reserve(names_.size());
    for (std::size_t i = 0; i < names_.size(); ++i) {
        // A name left out still keeps its place in names_, so that the indices in later batches
        // stay right.
        if (names_[i].Listed()) {
            rows_.push_back(i);
        }
    }
    // Must come before the reset ends: views may then ask for rows at once, and rowOf_ has to fit
    // the new names.
    Order();
    endResetModel();
}

void FolderModel::Clear() {
    // The sort column and direction stay, so the next listing comes up sorted the same way.
    SetNames({});
}

void FolderModel::TakeDetails(const std::vector<NameDetails>& Batch) {
    for (const NameDetails& details : Batch) {
        // An index past the names now held is passed over.
        if (details.index < names_.size()) {
            names_[details.index].Take(details);
        }
    }
    // A new size or date can move any row here, so the rows are sorted again, and sort() itself
    // tells the views.
    if (sortColumn_ != NameColumn) {
        sort(sortColumn_, sortOrder_);
        return;
    }
    // Told by runs of rows, each as long as the batch makes it: a view
    // walks every row of a range it is told of, and the whole list each
    // time would cost a long list's length for every batch.
    std::vector<int> changed;
    changed.reserve(Batch.size());
    for (const NameDetails& details : Batch) {
        if (details.index < rowOf_.size() && rowOf_[details.index] >= 0) {
            changed.push_back(rowOf_[details.index]);
        }
    }
    // A batch need not come in row order. Rows 7, 3, 4 become 3, 4, 7 and are told as two ranges,
    // 3 to 4 and 7 alone; the "<=" below also lets a repeated row join its run.
    std::sort(changed.begin(), changed.end());
    for (std::size_t first = 0; first < changed.size();) {
        std::size_t last = first;
        while (last + 1 < changed.size() && changed[last + 1] <= changed[last] + 1) {
            ++last;
        }
        emit dataChanged(index(changed[first], SizeColumn), index(changed[last], DateColumn));
        first = last + 1;
    }
}

// Walks the rows one by one, comparing raw bytes rather than shown text. The row found holds only
// until the next sort or reset.
std::optional<int> FolderModel::RowOf(const std::string& Bytes) const {
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [&](std::size_t Name) { return names_[Name].bytes == Bytes; });
    if (found == rows_.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - rows_.begin());
}

QString FolderModel::SizeText(qint64 Bytes) {
    if (Bytes == 1) {
        return QStringLiteral("1 byte");
    }
    if (Bytes < 1024) {
        return QStringLiteral("%1 bytes").arg(Bytes);
    }
    // Units of 1024, as desktops of this kind count them.
    double value = static_cast<double>(Bytes) / 1024;
    const char* const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    std::size_t unit = 0;
    // 1536 bytes start as 1.5 and stay in KB; 1048576 start as 1024 and become 1.0 MB. The check
    // on the unit keeps the index inside the table.
    while (value >= 1024 && unit + 1 < std::size(units)) {
        value /= 1024;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(QLocale().toString(value, 'f', 1),
                                       QLatin1String(units[unit]));
}

QString FolderModel::TimeText(qint64 Seconds) {
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(Seconds), QLocale::ShortFormat);
}

int FolderModel::WidestText(int Column, const QFontMetrics& Metrics) {
    QStringList texts;
    if (Column == SizeColumn) {
        // The widest of each unit: four digits before the point.
        texts << SizeText(1023);
        // For KB this gives 1024 * 1023 + 10 * 89 = 1048442 bytes, shown as 1023.9. It ends at PB
        // because the same sum for EB would overflow 64 bits, and a qint64 holds less than 8 EB
        // anyway.
        for (qint64 unit = qint64{1} << 10; unit <= qint64{1} << 50; unit <<= 10) {
            texts << SizeText(unit * 1023 + unit / 100 * 89);
        }
    } else if (Column == DateColumn) {
        // Each month's name, with two-digit days and hours, of either half
        // of the day where the locale counts twelve hours.
        for (int month = 1; month <= 12; ++month) {
            // On a twelve-hour clock, 10 and 22 both show as 10, one in each half of the day,
            // while 20 shows as 8.
            for (const int hour : {10, 20, 22}) {
                texts << QLocale().toString(QDateTime(QDate(2028, month, 28), QTime(hour, 58, 58)),
                                            QLocale::ShortFormat);
            }
        }
    }
    // Stays 0 for the name column, which adds no texts.
    int widest = 0;
    for (const QString& text : texts) {
        widest = std::max(widest, Metrics.horizontalAdvance(text));
    }
    return widest;
}

int FolderModel::rowCount(const QModelIndex& Parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return Parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FolderModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : ColumnCount;
}

QVariant FolderModel::data(const QModelIndex& Index, int Role) const {
    // NameAt() checks no bounds, so a row past the end has to be turned away here.
    if (!Index.isValid() || Index.row() >= rowCount()) {
        return {};
    }
    // The texts are made here, for the rows drawn, not for every name.
    const ListedName& name = NameAt(Index.row());
    switch (Index.column()) {
    case NameColumn:
        switch (Role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return name.Shown();
        case Qt::AccessibleTextRole:
            return SpokenName(name.bytes);
        case Qt::DecorationRole:
            return name.isFolder ? folderIcon_ : fileIcon_;
        default:
            return {};
        }
    case SizeColumn:
        if (Role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        }
        // A size not yet known is -1 and leaves the cell empty.
        if (Role == Qt::DisplayRole && name.size >= 0) {
            return SizeText(name.size);
        }
        return {};
    case DateColumn:
        if (Role == Qt::DisplayRole && name.modified != NoTime) {
            return TimeText(name.modified);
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

void FolderModel::sort(int Column, Qt::SortOrder Order) {
    sortColumn_ = Column;
    sortOrder_ = Order;
    // Told before the kept indexes are read: a selection may store its own as persistent indexes
    // in answer to this signal, and those must be moved too.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Each kept index follows its name to the name's new row.
    const QModelIndexList kept = persistentIndexList();
    // Names are noted before the reordering, which overwrites the rows they are found by.
    std::vector<std::size_t> keptNames;
    keptNames.reserve(static_cast<std::size_t>(kept.size()));
    for (const QModelIndex& index : kept) {
        keptNames.push_back(rows_[static_cast<std::size_t>(index.row())]);
    }
    this->Order();
    if (!kept.isEmpty()) {
        QModelIndexList moved;
        for (qsizetype i = 0; i < kept.size(); ++i) {
            // Never -1, since reordering neither adds nor drops a row. If row 2 showed name 5 and
            // name 5 is now at row 0, the index moves from 2 to 0.
            moved << index(rowOf_[keptNames[static_cast<std::size_t>(i)]], kept[i].column());
        }
        changePersistentIndexList(kept, moved);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool FolderModel::Before(std::size_t A, std::size_t B) const {
    const ListedName& a = names_[A];
    const ListedName& b = names_[B];
    // Tested ahead of the direction, so descending order keeps folders first too.
    if (a.isFolder != b.isFolder) {
        return a.isFolder;
    }
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    const auto key = [this](const ListedName& Name) {
        return sortColumn_ == SizeColumn ? Name.size
                                         : (sortColumn_ == DateColumn ? Name.modified : 0);
    };
    // Unknown sizes, being -1, come before known ones when ascending. Equal keys fall to the
    // index, so names 4 and 9 of one size stay 4, 9 in either direction, and no two different
    // names tie in the sort.
    if (const qint64 ka = key(a), kb = key(b); ka != kb) {
        return descending ? kb < ka : ka < kb;
    }
    // By name: the listing's order, which is a person's.
    return sortColumn_ == NameColumn && descending ? B < A : A < B;
}

// Rows {4, 0, 2} give rowOf_[4] = 0, rowOf_[0] = 1 and rowOf_[2] = 2, the rest -1. Callers wrap
// this in a reset or layout change, as rows move without any signal from here.
void FolderModel::Order() {
    OrderRows();
    rowOf_.assign(names_.size(), -1);
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        rowOf_[rows_[row]] = static_cast<int>(row);
    }
}

void FolderModel::OrderRows() {
    if (sortColumn_ != NameColumn) {
        std::sort(rows_.begin(), rows_.end(),
                  [this](std::size_t A, std::size_t B) { return Before(A, B); });
        return;
    }
    // By name the listing's order holds already (as a listing sets them):
    // the folders are only moved ahead, keeping it.
    if (!std::is_sorted(rows_.begin(), rows_.end())) {
        std::sort(rows_.begin(), rows_.end());
    }
    std::stable_partition(rows_.begin(), rows_.end(),
                          [this](std::size_t Name) { return names_[Name].isFolder; });
    // Each part is reversed by itself to keep folders ahead: with folders 1, 3 and files 0, 2, the
    // rows 1 3 0 2 become 3 1 2 0.
    if (sortOrder_ == Qt::DescendingOrder) {
        const auto files = std::find_if(rows_.begin(), rows_.end(), [this](std::size_t Name) {
            return !names_[Name].isFolder;
        });
        std::reverse(rows_.begin(), files);
        std::reverse(files, rows_.end());
    }
}
