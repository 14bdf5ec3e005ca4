// SPDX-License-Identifier: MIT
#pragma once

// The open dialog's list of files, as Qt's dialog lists them and with the
// files whose names are not UTF-8, which Qt leaves out: they follow the
// others in their folder, named by their text with stand-ins (file_names.h),
// so that choosing one gives its own bytes back.

#include <QIdentityProxyModel>
#include <QPersistentModelIndex>
#include <QRegularExpression>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class QFileDialog;

class TOpenDialogList : public QIdentityProxyModel {
  public:
    explicit TOpenDialogList(QObject* Parent = nullptr);
    ~TOpenDialogList() override;

    // Puts the list into `Dialog`'s views: choosing one of the added files
    // writes its name into the name box, and activating it (double click,
    // Return) accepts the dialog with it, where Qt's dialog would take it for
    // no file at all.
    void Attach(QFileDialog& Dialog);

    // Looks at every folder anew, with the dialog's name filter (as
    // "Images (*.bin *.img)" or "*.BIN"): at each showing, and when the
    // user picks another filter.
    void Refresh(const QString& NameFilter);

    // Whether `Index` is one of the added files.
    bool IsAdded(const QModelIndex& Index) const;

    QModelIndex index(int Row, int Column, const QModelIndex& Parent = {}) const override;
    QModelIndex parent(const QModelIndex& Child) const override;
    QModelIndex sibling(int Row, int Column, const QModelIndex& Index) const override;
    int rowCount(const QModelIndex& Parent = {}) const override;
    bool hasChildren(const QModelIndex& Parent = {}) const override;
    bool canFetchMore(const QModelIndex& Parent) const override;
    void fetchMore(const QModelIndex& Parent) override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QMap<int, QVariant> itemData(const QModelIndex& Index) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    QModelIndex mapToSource(const QModelIndex& ProxyIndex) const override;

  private:
    // The added files of one folder of the source model.
    struct TFolder {
        QPersistentModelIndex source;
        QString path;
        QStringList names;
    };
    TFolder* Added(const QModelIndex& SourceFolder) const;
    const TFolder* FolderOf(const QModelIndex& Index) const;
    bool Matches(const QString& Name) const;
    // The names in `Path` that Qt leaves out and the filter lets through.
    QStringList Listed(const QString& Path) const;

    std::vector<QRegularExpression> filters_;
    // Keyed by the source folder's internal pointer; the folder's own
    // address is the added rows' internal pointer.
    mutable std::map<const void*, std::unique_ptr<TFolder>> folders_;
};
