// SPDX-License-Identifier: MIT
#include "platform/vcl/open_dialog.h"

#include "platform/vcl/control.h"
#include "platform/vcl/qt/classic_faces.h"
#include "platform/vcl/qt/convert.h"
#include "platform/vcl/qt/open_dialog/file_names.h"
#include "platform/vcl/qt/open_dialog/open_dialog_window.h"
#include "platform/vcl/qt/widget.h"

#include <QApplication>
#include <QPointer>

#include <cerrno>
#include <climits>
#include <optional>
#include <vector>

#include <sys/syscall.h>
#include <unistd.h>

struct TOpenDialog::TDialogWindow {
    QPointer<OpenDialogWindow> dialog;
    bool running = false;
    ~TDialogWindow() { delete dialog.data(); }
};

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

TOpenDialog::~TOpenDialog() = default;

namespace {

// "Images|*.bin;*.img|*.BIN" becomes "Images (*.bin *.img)" and "*.BIN".
std::vector<OpenDialogWindow::FileType> FileTypes(const std::string& Filter) {
    const QStringList parts = ToQString(Filter).split(QLatin1Char('|'));
    std::vector<OpenDialogWindow::FileType> types;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        types.push_back({parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'), patterns});
    }
    if (parts.size() % 2 == 1 && !parts.last().isEmpty()) {
        QString patterns = parts.last();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        types.push_back({patterns, patterns});
    }
    return types;
}

// The current folder as the kernel names it at once, bytes and all, from
// its own record, which asks no file system. None where it is deeper than
// the kernel names a path (PATH_MAX): the dialog finds it on a thread aside.
// "/" where it has none (removed, or outside the root).
std::optional<std::string> CurrentFolder() {
    std::vector<char> path(PATH_MAX);
    const long named = ::syscall(SYS_getcwd, path.data(), path.size());
    if (named > 0 && path[0] == '/') {
        return std::string(path.data());
    }
    if (named < 0 && errno == ENAMETOOLONG) {
        return std::nullopt;
    }
    return "/";
}

// The window that the dialog is shown over: its owner form's; without one,
// the active window, but never a dialog of its own.
QWidget* ParentWindow(TComponent* Owner, const QWidget* Dialog) {
    if (QWidget* form = WidgetOf(TWinControl::OwnerWidget(Owner))) {
        return form;
    }
    QWidget* active = QApplication::activeWindow();
    return active == Dialog || QApplication::activeModalWidget() != nullptr ? nullptr : active;
}

} // namespace

bool TOpenDialog::Execute() {
    // Shown already: a second showing would take the open one for its own
    // window and lose what the user has chosen in it.
    if (window_ != nullptr && window_->running) {
        return false;
    }
    SubstituteClassicFacesOnce();
    if (!window_) {
        window_ = std::make_unique<TDialogWindow>();
    }
    QWidget* parent = ParentWindow(Owner(), window_->dialog);
    if (window_->dialog == nullptr) {
        window_->dialog = new OpenDialogWindow(parent);
    } else if (window_->dialog->parentWidget() != parent) {
        window_->dialog->setParent(parent, window_->dialog->windowFlags());
    }
    OpenDialogWindow& dialog = *window_->dialog;

    // The folder of the file named last, else the initial one, else the
    // current one; a relative one from the current folder, left relative
    // where only the dialog's thread aside can name that.
    const std::optional<std::string> current = CurrentFolder();
    const auto from = [&](const std::string& Path) {
        return current || Path.starts_with('/') ? CleanPath(current.value_or("/"), Path) : Path;
    };
    std::string folder = from(InitialDir.empty() ? std::string(".") : InitialDir);
    std::string name = FileName;
    if (const auto slash = FileName.rfind('/'); slash != std::string::npos) {
        if (current || FileName.starts_with('/')) {
            const std::string path = from(FileName);
            folder = ParentPath(path);
            name = LastName(path);
        } else {
            folder = FileName.substr(0, slash);
            name = FileName.substr(slash + 1);
        }
    }
    dialog.Prepare(Title.empty() ? QStringLiteral("Open") : ToQString(Title), FileTypes(Filter),
                   folder, name);

    window_->running = true;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    window_->running = false;
    if (!accepted || dialog.Chosen().empty()) {
        return false;
    }
    FileName = dialog.Chosen();
    return true;
}
