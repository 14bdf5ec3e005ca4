// SPDX-License-Identifier: MIT
#pragma once

// The open dialog's list of one folder's names, in three columns (name,
// size, date modified), sortable by each. It holds a listing read aside
// (folder_listing.h) and asks the file system nothing itself; its icons are
// the dialog's own (dialog_icons.h), so that showing it looks up no icon
// theme.

#include "platform/vcl/qt/folder_listing.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <optional>
#include <string>
#include <vector>

class FolderModel : public QAbstractTableModel {
  public:
    enum Column { NameColumn, SizeColumn, DateColumn, ColumnCount };

    explicit FolderModel(QObject* Parent = nullptr);

    // Shows `Names`, in the order last asked for by sort().
    void SetNames(std::vector<ListedName> Names);
    void Clear();

    const ListedName& NameAt(int Row) const { return names_[static_cast<std::size_t>(Row)]; }
    // The row of the name whose bytes are `Bytes`, if listed.
    std::optional<int> RowOf(const std::string& Bytes) const;

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation,
                        int Role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    // Folders stay first whatever the column; names equal in it keep their
    // order by name.
    void sort(int Column, Qt::SortOrder Order = Qt::AscendingOrder) override;

  private:
    void Order();

    std::vector<ListedName> names_;
    int sortColumn_ = NameColumn;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    QIcon folderIcon_;
    QIcon fileIcon_;
};
