// SPDX-License-Identifier: MIT
#pragma once

// The open dialog's window, made of Qt's plain widgets: the folder shown
// ("Look in:") with its parents and Up, places to start from, the folder's
// names, a status line, the name box ("File name:"), the file types ("Files
// of type:"), Open and Cancel.
//
// It never waits for the file system. Every call that may wait (a folder's
// listing, the look-up of a chosen or typed path, the watch on the folder
// shown) runs on a thread aside, through its conversation with the file
// system (file_system_requests.h); the window goes on meanwhile. Paths are
// kept as their bytes throughout (file_names.h), and as the user walked
// them: a folder entered through a link is shown by the link's path.

#include "platform/vcl/qt/open_dialog/file_system_requests.h"
#include "platform/vcl/qt/open_dialog/folder_listing.h"

#include <QDialog>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class FolderModel;
class FolderWatch;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QModelIndex;
class QPushButton;
class QToolButton;
class QTreeView;

class OpenDialogWindow : public QDialog {
  public:
    explicit OpenDialogWindow(QWidget* Parent = nullptr);
    ~OpenDialogWindow() override;

    // An entry of the "Files of type:" box.
    struct FileType {
        QString label;    // as the box shows it
        QString patterns; // "*.bin *.img"
    };

    // Before each showing: its caption, its file types (none: every file), the
    // folder to show (bytes: absolute, or relative to the current folder,
    // which is then found on a thread aside) and the name to propose (bytes).
    void Prepare(const QString& Title, std::vector<FileType> Types, const std::string& Folder,
                 const std::string& Name);
    // The path (bytes) of the file chosen, once the dialog has been accepted.
    const std::string& Chosen() const { return chosen_; }

  protected:
    void keyPressEvent(QKeyEvent* Event) override;
    // Closed, it watches no folder.
    void done(int Result) override;

  private:
    struct Mailbox;

    void GoTo(const std::string& Folder);
    // Finds the current folder on a thread aside, then shows `Relative`
    // from it.
    void FindCurrentFolder(const std::string& Relative);
    void GoUp();
    // Lists the folder shown; `Again` where its names are shown already.
    void ListShownFolder(bool Again = false);
    // A listing's names: early ones, or its whole answer (`Complete`).
    void Listed(FolderListing Listing, bool Complete);
    void Failed(FileSystemRequests::Kind Which);
    void OpenTyped();
    void Activate(const QModelIndex& Index);
    void Selected(const QModelIndex& Index);
    void LookUp(const std::string& Path);
    void LookedUp(const std::string& Path, PathFound Answer);
    void Choose(const std::string& Path);
    void ShowLookIn();
    void ShowStatus();
    void AddHomePlace(const std::string& Home);
    void Watch();
    void PlaceActivated(QListWidgetItem* Item);
    // Runs `Answer` later on this window's thread, unless the window has gone.
    static void Post(const std::shared_ptr<Mailbox>& Box, std::function<void()> Answer);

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
    std::vector<FileType> fileTypes_;
    QStringList typeLabels_; // as the types box shows them
    QString typedPatterns_;  // typed in the name box ("*.img"), in place of the type's
    QIcon folderIcon_;
    QIcon rootIcon_;

    std::string folder_; // the folder shown, as the user walked it
    std::string home_;   // the home folder; empty until known
    // The current folder is being found (the finding asked last); late
    // once it has not answered within the time an answer takes.
    std::uint64_t findings_ = 0;
    bool finding_ = false;
    bool findingLate_ = false;
    std::unique_ptr<FolderWatch> watch_;
    FileSystemRequests requests_;
    // What the answers said: of the folder shown, and of what was chosen.
    QString listingNote_;
    QString choiceNote_;
    // The name box's text as the selection of a listed file wrote it, and
    // that file's bytes: a name that is not UTF-8 has no text of its own.
    QString selectedText_;
    std::string selectedBytes_;
    std::string chosen_;
};
