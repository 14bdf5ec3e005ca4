// SPDX-License-Identifier: MIT
#pragma once

// The open dialog's list of files, as Qt's dialog lists them and with the
// names that are not UTF-8, which Qt leaves out. Such files and folders
// follow the others in their folder, named by their text with escapes
// (file_names.h), so that choosing one gives its own bytes back. A folder of
// such a name, which Qt cannot show, is shown by the list itself: its names
// come from the list alone, and the name box's names are taken in it.
//
// Only the folder being shown is read, at each showing and each change of
// folder or filter, and on a thread of its own (folder_names.h): its names
// come in once read.

#include "platform/vcl/qt/dialog_internals.h"
#include "platform/vcl/qt/folder_names.h"

#include <QIdentityProxyModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRegularExpression>
#include <QString>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QFileDialog;

class TOpenDialogList : public QIdentityProxyModel {
  public:
    explicit TOpenDialogList(QObject* Parent = nullptr);
    ~TOpenDialogList() override;

    // Puts the list into `Dialog`'s views: choosing one of the added files
    // writes its name into the name box, and activating one (double click,
    // Return) accepts the dialog with it or enters the folder. False, and
    // the dialog stays Qt's own, when Qt's parts are not found.
    bool Attach(QFileDialog& Dialog);

    // The dialog's name filter (as "Images (*.bin *.img)" or "*.BIN"); the
    // shown folder is read anew with it.
    void SetNameFilter(const QString& NameFilter);

    // Shows the folder `Path` (bytes), with a name filter as above: Qt's
    // dialog goes to its deepest folder whose path is UTF-8, and the list
    // goes down from there. At each showing.
    void ShowFolder(const std::string& Path, const QString& NameFilter);
    // The folder shown, as bytes.
    std::string ShownFolder() const;

    // What Open does with the name box's text `Typed`.
    enum class TOpen {
        Qt,     // Qt's dialog takes it
        Chosen, // a file: Chosen() holds its path; the dialog is to accept
        Stays,  // a folder, which is shown now, or nothing: the dialog stays open
    };
    TOpen Open(const QString& Typed);
    // The path (bytes) that Open chose, until the next showing.
    const std::optional<std::string>& Chosen() const { return chosen_; }

    // Whether `Index` is one of the added names.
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
    struct TName {
        std::string bytes;
        QString text;
        bool folder = false;
    };
    // A folder on the way from the one Qt shows to the one shown: the first
    // is Qt's and its added names follow Qt's rows; each after it is a
    // folder among the names of the one before, whose names are all the
    // list's own. Only the last one is read; the others keep the one name
    // that leads on.
    struct TFolder {
        std::string path;
        QPersistentModelIndex source; // the first folder's
        int upName = -1;              // a later one's: its name in the one before
        std::vector<TName> names;
        bool readAgain = false; // asked for while a reading was on its way
    };

    const TFolder* FolderOf(const QModelIndex& Index) const;
    // The folder that `Index` is, if the list adds names to it.
    const TFolder* FolderAt(const QModelIndex& Index) const;
    int Base(const TFolder& Folder) const;
    QModelIndex IndexOf(const TFolder& Folder) const;
    bool Matches(const QString& Name) const;
    void SetFilters(const QString& NameFilter);
    void Show(const std::string& Path);

    // Drops every folder from `From` on, with their rows.
    void DropFrom(std::size_t From);
    void SetNames(TFolder& Folder, std::vector<TName> Names);
    void Read(TFolder& Folder);
    void Arrived(const std::string& Path, const std::vector<TFolderName>& Names);
    // Qt's dialog shows the folder `Path` (text) now.
    void QtShows(const QString& Path);
    void Enter(const QModelIndex& Index);
    void ShowRoot();

    QPointer<QFileDialog> dialog_;
    TDialogParts parts_;
    std::vector<QRegularExpression> filters_;
    std::vector<std::unique_ptr<TFolder>> folders_;
    // The folders being read now, by path.
    std::set<std::string> reading_;
    bool steering_ = false; // the list itself moves Qt's dialog
    std::optional<std::string> chosen_;
};
