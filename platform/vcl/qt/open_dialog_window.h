// SPDX-License-Identifier: MIT
#pragma once

// The open dialog's window, made of Qt's plain widgets: the folder shown
// ("Look in:") with its parents and Up, places to start from, the folder's
// names, a status line, the name box ("File name:"), the filter ("Files of
// type:"), Open and Cancel.
//
// It never waits for the file system. Every call that may wait (a folder's
// listing, the look-up of a typed path) runs on a thread aside
// (calls_aside.h) and posts its answer back; the window goes on meanwhile,
// says when an answer is a second late, and drops one that comes for a
// folder or a path no longer asked about. Paths are kept as their bytes
// throughout (file_names.h).

#include "platform/vcl/qt/folder_listing.h"

#include <QDialog>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <memory>
#include <set>
#include <string>
#include <vector>

class FolderModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QModelIndex;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeView;

class OpenDialogWindow : public QDialog {
  public:
    explicit OpenDialogWindow(QWidget* Parent = nullptr);
    ~OpenDialogWindow() override;

    struct Filter {
        QString label;    // as the filter box shows it
        QString patterns; // "*.bin *.img"
    };

    // Before each showing: its caption, its filters (none: every file), the
    // folder to show (absolute, bytes) and the name to propose (bytes).
    void Prepare(const QString& Title, std::vector<Filter> Filters, const std::string& Folder,
                 const std::string& Name);
    // The path (bytes) of the file chosen, once the dialog has been accepted.
    const std::string& Chosen() const { return chosen_; }

    // What it shows, for the tests' driver.
    const std::string& Folder() const { return folder_; }
    // Whether the folder's listing has come in, or is known not to come.
    bool Listed() const { return listed_; }
    // Whether an answer of the file system is awaited that is not late yet:
    // once none is, what the dialog shows holds still.
    bool Waiting() const;
    QString Status() const;
    QLineEdit* NameBox() const { return nameBox_; }
    QTreeView* Files() const { return files_; }
    QComboBox* Types() const { return types_; }
    QPushButton* OpenButton() const { return open_; }
    QPushButton* CancelButton() const { return cancel_; }
    const FolderModel& Model() const { return *model_; }

  protected:
    void keyPressEvent(QKeyEvent* Event) override;

  private:
    struct Mailbox;

    void GoTo(const std::string& Folder);
    void GoUp();
    void ListShownFolder();
    void Arrived(const std::string& Folder, int FilterIndex, FolderListing Listing);
    void OpenTyped();
    void Activate(const QModelIndex& Index);
    void Selected(const QModelIndex& Index);
    void LookUp(const std::string& Path);
    void Found(const std::string& Path, PathFound Answer);
    void Choose(const std::string& Path);
    void ShowLookIn();
    void Say(const QString& Text);
    void PlaceActivated(QListWidgetItem* Item);
    // Posts `Answer` to this window's thread, unless the window has gone.
    template <typename F>
    static void Post(const std::shared_ptr<Mailbox>& Box, F Answer);

    std::shared_ptr<Mailbox> mailbox_;
    FolderModel* model_;
    QComboBox* lookIn_;
    QToolButton* up_;
    QListWidget* places_;
    QTreeView* files_;
    QLabel* status_;
    QLineEdit* nameBox_;
    QComboBox* types_;
    QPushButton* open_;
    QPushButton* cancel_;
    QTimer* late_; // says that an answer is late
    std::vector<Filter> filters_;
    QStringList typeLabels_; // as the filter box shows them
    QIcon folderIcon_;
    QIcon topIcon_;

    std::string folder_;    // the folder shown
    bool listed_ = false;   // its names are in, or will not come
    std::string lookingUp_; // the typed path waited for; empty when none
    // What is on its way: folders being read, paths being looked up. One
    // call at a time for each, however often it is asked for.
    std::set<std::string> reading_;
    std::set<std::string> lookingUpAside_;
    // The name box's text as the selection of a listed file wrote it, and
    // that file's bytes: a name that is not UTF-8 has no text of its own.
    QString selectedText_;
    std::string selectedBytes_;
    std::string chosen_;
};
