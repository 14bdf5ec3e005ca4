// SPDX-License-Identifier: MIT
#pragma once

// The open dialog's list of one folder's names, in three columns (name,
// size, date modified), sortable by each. It holds a listing read aside
// (folder_listing.h) and asks the file system nothing itself; its icons are
// the dialog's own (dialog_icons.h), so that showing it looks up no icon
// theme. A listing comes in steps: its names first, then their sizes and
// dates as they come, then whole.

#include "platform/vcl/qt/open_dialog/folder_listing.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <optional>
#include <string>
#include <vector>

class QFontMetrics;

class FolderModel : public QAbstractTableModel {
  public:
    enum Column { NameColumn, SizeColumn, DateColumn, ColumnCount };

    explicit FolderModel(QObject* Parent = nullptr);

    // Shows the listed ones of `Names`, as a listing has them (in the order
    // a person sorts them), in the order last asked for by sort().
    void SetNames(std::vector<ListedName> Names);
    void Clear();
    // Takes the details of names shown, by their index in the names set;
    // the rows move only where sorted by a size or a date.
    void TakeDetails(const std::vector<NameDetails>& Batch);

    const ListedName& NameAt(int Row) const { return names_[rows_[static_cast<std::size_t>(Row)]]; }
    // The row of the name whose bytes are `Bytes`, if listed.
    std::optional<int> RowOf(const std::string& Bytes) const;

    // A size and a time as the cells show them.
    static QString SizeText(qint64 Bytes);
    static QString TimeText(qint64 Seconds);
    // The widest text that a cell of `Column` shows in `Metrics`, the name
    // column aside, so that its column can be made wide enough for any.
    static int WidestText(int Column, const QFontMetrics& Metrics);

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation,
                        int Role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    // Folders stay first whatever the column; names equal in it keep their
    // order by name. The rows selected stay selected.
    void sort(int Column, Qt::SortOrder Order = Qt::AscendingOrder) override;

  private:
    // Whether the name at `A` comes before the one at `B` (indices of names_).
    bool Before(std::size_t A, std::size_t B) const;
    // Orders the rows as last asked for by sort(), and tells each name its row.
    void Order();
    void OrderRows();

    std::vector<ListedName> names_; // as the listing has them
    std::vector<std::size_t> rows_; // the names shown, as they are shown
    std::vector<int> rowOf_;        // each name's row; -1 where not shown
    int sortColumn_ = NameColumn;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    QIcon folderIcon_;
    QIcon fileIcon_;
};
