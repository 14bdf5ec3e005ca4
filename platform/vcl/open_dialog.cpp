// SPDX-License-Identifier: MIT
#include "platform/vcl/open_dialog.h"

#include "platform/vcl/qt/file_names.h"
#include "platform/vcl/qt/open_dialog_list.h"
#include "platform/vcl/qt/convert.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>

// The dialog may go with the window that it was shown over.
struct TOpenDialog::TNative {
    QPointer<QFileDialog> dialog;
    QPointer<TOpenDialogList> list; // owned by the dialog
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

bool TOpenDialog::Execute() {
    KeepNoSettings();
    QWidget* parent = QApplication::activeWindow();
    if (!native_) {
        native_ = std::make_unique<TNative>();
    }
    if (native_->dialog == nullptr) {
        native_->dialog = new QFileDialog(parent);
        // Qt's own dialog behaves alike on every desktop and can be driven;
        // set before the other options, which it would otherwise reset.
        native_->dialog->setOption(QFileDialog::DontUseNativeDialog);
        native_->list = new TOpenDialogList(native_->dialog);
        native_->list->Attach(*native_->dialog);
    } else if (native_->dialog->parentWidget() != parent) {
        native_->dialog->setParent(parent, native_->dialog->windowFlags());
    }
    QFileDialog& dialog = *native_->dialog;
    dialog.setWindowTitle(Title.empty() ? QStringLiteral("Open") : ToQString(Title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    // No filter lists every file, whatever an earlier showing listed.
    const QStringList filters = NameFilters(Filter);
    dialog.setNameFilters(filters.isEmpty() ? QStringList{QStringLiteral("*")} : filters);
    // Files may have come and gone since the last showing.
    native_->list->Refresh(dialog.selectedNameFilter());
    // Paths are the file system's bytes, not single-byte text.
    dialog.setDirectory(InitialDir.empty() ? QDir::currentPath() : PathText(InitialDir));
    if (!FileName.empty()) {
        dialog.selectFile(PathText(FileName));
    } else if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->clear(); // what the last showing chose
    }
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The name box's list of completions is a window of its own, which
    // would stay on screen with the dialog hidden.
    for (QCompleter* completer : dialog.findChildren<QCompleter*>()) {
        completer->popup()->hide();
    }
    if (!accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    FileName = NativePath(QDir::toNativeSeparators(dialog.selectedFiles().first()));
    return true;
}
