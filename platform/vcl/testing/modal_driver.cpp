// SPDX-License-Identifier: MIT
#include "platform/vcl/testing/modal_driver.h"

#include "platform/vcl/qt/convert.h"
#include "platform/vcl/qt/open_dialog/file_names.h"
#include "platform/vcl/qt/open_dialog/folder_model.h"
#include "platform/vcl/qt/open_dialog/open_dialog_window.h"
#include "platform/vcl/testing/open_dialog_parts.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

#include <optional>
#include <utility>

namespace vcl_testing {

// Answers modal windows from a timer, while the caller is blocked in the window's own loop. The
// public calls only queue an answer, so they come before the call that opens the window. Poll
// waits for an active modal window, and Respond notes in seen_ what it shows and gives it the
// answer at the front. answered_ marks a window that is expected to close, so that the next answer
// does not go to it as well.
ModalDriver::ModalDriver(int HangGuardMs) : hangGuardMs_(HangGuardMs) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
}

ModalDriver::~ModalDriver() = default;

void ModalDriver::ChooseFile(const std::string& Path) {
    Expect({Answer::Choose, Path});
}

void ModalDriver::PickListed(const std::string& Name) {
    Expect({Answer::Pick, Name});
}

void ModalDriver::ActivateListed(const std::string& Name) {
    Expect({Answer::Activate, Name});
}

void ModalDriver::EnterListed(const std::string& Name) {
    Expect({Answer::EnterListed, Name});
}

void ModalDriver::Cancel() {
    Expect({Answer::Cancel, {}});
}

void ModalDriver::EnterFolder(const std::string& Path) {
    Expect({Answer::EnterFolder, Path});
}

void ModalDriver::Dismiss() {
    Expect({Answer::Dismiss, {}});
}

// Answers are given in the order they were queued. Each one queued restarts the time allowed.
void ModalDriver::Expect(Answer answer) {
    answers_.push_back(std::move(answer));
    deadline_.setRemainingTime(hangGuardMs_);
    timer_.start();
}

void ModalDriver::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (deadline_.hasExpired()) {
        timedOut_ = true;
        timer_.stop();
        // Described before the window is closed, while its state can still be read.
        awaited_ = Awaited(modal);
        qWarning("ModalDriver: nothing to answer within %d s: awaited %s", hangGuardMs_ / 1000,
                 awaited_.c_str());
        if (modal != nullptr) {
            modal->close();
        }
        return;
    }
    // A dialog shown again asks anew.
    if (answered_ != nullptr && !answered_->isVisible()) {
        answered_ = nullptr;
    }
    // The last answer is given once its window has closed, as it should.
    if (answers_.empty()) {
        // Polling goes on until the answered window is hidden, so the deadline also catches one
        // that never closes.
        if (answered_ == nullptr) {
            timer_.stop();
        }
        return;
    }
    // Keys and clicks sent before the dialog is active are lost.
    if (modal == nullptr || modal == answered_ || !modal->isActiveWindow()) {
        return;
    }
    Respond(modal);
}

void ModalDriver::Respond(QWidget* Modal) {
    Seen seen;
    seen.caption = FromQString(Modal->windowTitle());
    // A copy, as the queue's front is popped before the answer is carried out.
    const Answer answer = answers_.front();
    if (auto* dialog = dynamic_cast<OpenDialogWindow*>(Modal)) {
        // What it shows holds still once no answer is awaited.
        if (Waiting(*dialog)) {
            return;
        }
        seen.kind = "file dialog";
        seen.folder = FolderOf(*dialog);
        seen.status = StatusOf(*dialog);
        for (int i = 0; i < TypesOf(*dialog)->count(); ++i) {
            seen.filters << TypesOf(*dialog)->itemText(i);
        }
        const FolderModel& model = ModelOf(*dialog);
        for (int row = 0; row < model.rowCount(); ++row) {
            seen.rows << model.NameAt(row).Shown();
        }
        // The rows stay in the order shown; this second list is sorted, for comparing without
        // regard to order.
        seen.listed = seen.rows;
        seen.listed.sort();
        // What the name box held before this answer types into it.
        seen.text = TypedBytes(NameBoxOf(*dialog)->text());

        std::optional<int> row;
        const bool inList = answer.kind == Answer::Pick || answer.kind == Answer::Activate ||
                            answer.kind == Answer::EnterListed;
        if (inList) {
            row = model.RowOf(answer.path);
            if (!row) {
                // The answer stays at the front and is tried again at the next tick, until the
                // name is listed or the deadline runs out.
                return;
            }
        }
        answers_.pop_front();
        seen.answered = std::chrono::steady_clock::now();
        seen_.push_back(seen);
        // An answer that leaves the dialog open waits for it to settle
        // again; one that should close it, for it to close.
        const bool pickedFolder = row && model.NameAt(*row).isFolder;
        // Decided before the click, which may change the listing that the row belongs to. Picking
        // a folder leaves answered_ unset, so the next answer goes to the same dialog once it
        // waits for nothing.
        if (answer.kind != Answer::EnterListed && answer.kind != Answer::EnterFolder &&
            !pickedFolder) {
            answered_ = Modal;
        }
        QTreeView* files = FilesOf(*dialog);
        switch (answer.kind) {
        case Answer::Cancel:
            CancelButtonOf(*dialog)->click();
            break;
        case Answer::Pick:
            files->setFocus();
            files->setCurrentIndex(model.index(*row, FolderModel::NameColumn));
            OpenButtonOf(*dialog)->click();
            break;
        case Answer::Activate:
        case Answer::EnterListed: {
            files->setFocus();
            // Made current first, as the key sent below carries no row of its own.
            files->setCurrentIndex(model.index(*row, FolderModel::NameColumn));
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // Delivered before the call returns, so the event can live on the stack.
            QApplication::sendEvent(files, &press);
            break;
        }
        default:
            // Typed into the name box, which has the focus, then Open.
            NameBoxOf(*dialog)->setText(ShownName(answer.path));
            OpenButtonOf(*dialog)->click();
            break;
        }
    } else if (auto* box = qobject_cast<QMessageBox*>(Modal)) {
        seen.kind = "message box";
        seen.text = FromQString(box->text());
        // A message box uses up the front answer whatever its kind, and is accepted.
        answers_.pop_front();
        answered_ = Modal;
        seen_.push_back(seen);
        box->accept();
    } else {
        // Another kind of modal window is noted by its class name and closed.
        seen.kind = FromQString(QString::fromLatin1(Modal->metaObject()->className()));
        answers_.pop_front();
        answered_ = Modal;
        seen_.push_back(seen);
        Modal->close();
    }
    // Reached only when an answer was given. The early returns above leave the deadline running.
    deadline_.setRemainingTime(hangGuardMs_);
}

std::string ModalDriver::Awaited(QWidget* Modal) const {
    if (answers_.empty()) {
        return "the answered window to close";
    }
    // Indexed by the answer's kind, so the order must match that of the enumerators.
    static const char* const kinds[] = {"choose", "pick listed",  "activate listed", "enter listed",
                                        "cancel", "enter folder", "dismiss"};
    const Answer& next = answers_.front();
    std::string what = std::string("a modal window to ") + kinds[next.kind];
    if (!next.path.empty()) {
        what += " \"" + next.path + "\"";
    }
    if (Modal == nullptr) {
        // For example: a modal window to pick listed "a.bin"; none is open.
        return what + "; none is open";
    }
    if (!Modal->isActiveWindow()) {
        return what + "; the " + Modal->metaObject()->className() + " open is not active";
    }
    if (auto* dialog = dynamic_cast<OpenDialogWindow*>(Modal)) {
        return what + "; the dialog in \"" + FolderOf(*dialog) + "\" " +
               (Waiting(*dialog) ? "still waits for the file system" : "does not list it");
    }
    return what;
}

} // namespace vcl_testing
