#include "platform/vcl/open_dialog.h"

#include "platform/vcl/qt_convert.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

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

} // namespace

bool TOpenDialog::Execute() {
    QFileDialog dialog(QApplication::activeWindow());
    // Qt's own dialog behaves alike on every desktop and can be driven; set
    // before the other options, which it would otherwise reset.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(Title.empty() ? QStringLiteral("Open") : ToQString(Title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = NameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    dialog.setDirectory(InitialDir.empty() ? QDir::currentPath() : ToQString(InitialDir));
    if (!FileName.empty()) {
        dialog.selectFile(ToQString(FileName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    FileName = FromQString(QDir::toNativeSeparators(dialog.selectedFiles().first()));
    return true;
}
