// SPDX-License-Identifier: MIT
#include "platform/vcl/open_dialog.h"

#include "platform/vcl/qt/classic_faces.h"
#include "platform/vcl/qt/convert.h"
#include "platform/vcl/qt/dialog_internals.h"
#include "platform/vcl/qt/file_names.h"
#include "platform/vcl/qt/file_types_by_name.h"
#include "platform/vcl/qt/open_dialog_list.h"
#include "platform/vcl/qt/widget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>

#include <cerrno>
#include <climits>
#include <optional>
#include <vector>

#include <unistd.h>

namespace {

// Qt's dialog, whose Open takes in the list's own folders and names that
// are not UTF-8 what Qt cannot.
class TFileDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;
    QPointer<TOpenDialogList> list; // owned by the dialog

  protected:
    void accept() override {
        const TDialogParts parts = DialogParts(*this);
        if (list == nullptr || !parts) {
            QFileDialog::accept();
            return;
        }
        switch (list->Open(parts.nameBox->text())) {
        case TOpenDialogList::TOpen::Qt:
            QFileDialog::accept();
            break;
        case TOpenDialogList::TOpen::Chosen:
            QDialog::accept();
            break;
        case TOpenDialogList::TOpen::Stays:
            break;
        }
    }
};

} // namespace

// The dialog may go with the window that it was shown over.
struct TOpenDialog::TNative {
    TFileTypesByName types;
    QPointer<TFileDialog> dialog;
    bool running = false;
    ~TNative() { delete dialog.data(); }
};

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

TOpenDialog::~TOpenDialog() = default;

namespace {

// "Images|*.bin;*.img|*.BIN" becomes "Images (*.bin *.img)" and "*.BIN".
QStringList NameFilters(const std::string& Filter) {
    const QStringList parts = ToQString(Filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    if (parts.size() % 2 == 1 && !parts.last().isEmpty()) {
        QString patterns = parts.last();
        filters << patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    }
    return filters;
}

// Qt's own dialog reads its history and view from a settings file when it
// opens and writes them back when it closes. Programs on the layer keep
// nothing between runs and have no settings file, so those settings are
// looked for where no file exists and none can be made.
void KeepNoSettings() {
    static const bool pointed = [] {
        const QString nowhere = QStringLiteral("/dev/null");
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            for (const auto scope : {QSettings::UserScope, QSettings::SystemScope}) {
                QSettings::setPath(format, scope, nowhere);
            }
        }
        return true;
    }();
    (void)pointed;
}

} // namespace

namespace {

// The current folder as the file system names it: Qt's current path has lost
// the bytes of a name that is not UTF-8.
std::string CurrentFolder() {
    std::vector<char> path(PATH_MAX);
    while (::getcwd(path.data(), path.size()) == nullptr) {
        if (errno != ERANGE) {
            return NativePath(QDir::currentPath());
        }
        path.resize(path.size() * 2);
    }
    return path.data();
}

// The window that the dialog is shown over: its owner form's; without one,
// the active window, but never a dialog of its own.
QWidget* ParentWindow(TComponent* Owner, const QWidget* Dialog) {
    if (QWidget* form = OwnerWindow(Owner)) {
        return form;
    }
    QWidget* active = QApplication::activeWindow();
    return active == Dialog || QApplication::activeModalWidget() != nullptr ? nullptr : active;
}

} // namespace

bool TOpenDialog::Execute() {
    // Shown already: a second showing would take the open one for its own
    // window and lose what the user has chosen in it.
    if (native_ != nullptr && native_->running) {
        return false;
    }
    KeepNoSettings();
    SubstituteClassicFacesOnce();
    if (!native_) {
        native_ = std::make_unique<TNative>();
    }
    QWidget* parent = ParentWindow(Owner(), native_->dialog);
    if (native_->dialog == nullptr) {
        native_->dialog = new TFileDialog(parent);
        // Qt's own dialog behaves alike on every desktop and can be driven;
        // set before the other options, which it would otherwise reset.
        native_->dialog->setOption(QFileDialog::DontUseNativeDialog);
        native_->dialog->setIconProvider(&native_->types);
        auto* list = new TOpenDialogList(native_->dialog);
        if (list->Attach(*native_->dialog)) {
            native_->dialog->list = list;
        } else {
            delete list;
        }
    } else if (native_->dialog->parentWidget() != parent) {
        native_->dialog->setParent(parent, native_->dialog->windowFlags());
    }
    TFileDialog& dialog = *native_->dialog;
    dialog.setWindowTitle(Title.empty() ? QStringLiteral("Open") : ToQString(Title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    // No filter lists every file, whatever an earlier showing listed.
    const QStringList filters = NameFilters(Filter);
    dialog.setNameFilters(filters.isEmpty() ? QStringList{QStringLiteral("*")} : filters);
    // Paths are the file system's bytes, not single-byte text.
    std::string folder = InitialDir.empty() ? CurrentFolder() : InitialDir;
    if (folder.front() != '/') {
        folder = CurrentFolder() + "/" + folder;
    }
    if (dialog.list != nullptr) {
        dialog.list->ShowFolder(folder, dialog.selectedNameFilter());
    } else {
        dialog.setDirectory(PathText(folder));
    }
    if (!FileName.empty()) {
        dialog.selectFile(PathText(FileName));
    }
    native_->running = true;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    native_->running = false;
    // The name box's list of completions is a window of its own, which
    // would stay on screen with the dialog hidden.
    for (QCompleter* completer : dialog.findChildren<QCompleter*>()) {
        completer->popup()->hide();
    }
    std::optional<std::string> chosen;
    if (accepted && dialog.list != nullptr && dialog.list->Chosen()) {
        chosen = *dialog.list->Chosen();
    } else if (accepted && !dialog.selectedFiles().isEmpty()) {
        chosen = NativePath(QDir::toNativeSeparators(dialog.selectedFiles().first()));
    }
    // Qt's dialog looks the name box's name up in its folder whenever its
    // settings change, which the next showing does before it goes to its
    // own folder: a name left here would be looked up in this one, which
    // may hang by then.
    if (const TDialogParts parts = DialogParts(dialog)) {
        parts.nameBox->clear();
    }
    if (!chosen) {
        return false;
    }
    FileName = *chosen;
    return true;
}
