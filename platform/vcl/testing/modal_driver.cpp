// SPDX-License-Identifier: MIT
#include "platform/vcl/testing/modal_driver.h"

#include "platform/vcl/qt/convert.h"
#include "platform/vcl/qt/dialog_internals.h"
#include "platform/vcl/qt/file_names.h"
#include "platform/vcl/qt/open_dialog_list.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>

#include <utility>

namespace vcl_testing {

namespace {

qint64 Now() {
    return QDateTime::currentMSecsSinceEpoch();
}

// The dialog's directory listing fills in the background: it counts as
// complete once it has held still for a while.
constexpr qint64 ListingSettleMs = 150;

} // namespace

ModalDriver::ModalDriver(int TimeoutMs) : timeoutMs_(TimeoutMs) {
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

void ModalDriver::Expect(Answer answer) {
    answers_.push_back(std::move(answer));
    deadline_ = Now() + timeoutMs_;
    timer_.start();
}

void ModalDriver::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (Now() > deadline_) {
        timedOut_ = true;
        timer_.stop();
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

bool ModalDriver::Listed(QWidget* Dialog, QStringList& Files) {
    auto* fileDialog = qobject_cast<QFileDialog*>(Dialog);
    QListView* view = fileDialog != nullptr ? DialogParts(*fileDialog).list : nullptr;
    if (view == nullptr || view->model() == nullptr) {
        return true;
    }
    const QModelIndex root = view->rootIndex();
    const int count = view->model()->rowCount(root);
    if (count != listingCount_) {
        listingCount_ = count;
        listingSince_ = Now();
        return false;
    }
    if (Now() - listingSince_ < ListingSettleMs) {
        return false;
    }
    for (int row = 0; row < count; ++row) {
        Files << view->model()->index(row, 0, root).data().toString();
    }
    Files.sort();
    return true;
}

void ModalDriver::Respond(QWidget* Modal) {
    Seen seen;
    seen.caption = FromQString(Modal->windowTitle());
    const Answer answer = answers_.front();
    if (auto* dialog = qobject_cast<QFileDialog*>(Modal)) {
        if (!Listed(dialog, seen.listed)) {
            return;
        }
        seen.kind = "file dialog";
        seen.qtOwn = dialog->testOption(QFileDialog::DontUseNativeDialog);
        // The list shows folders that Qt's dialog cannot go to.
        const auto* list = dynamic_cast<const TOpenDialogList*>(dialog->proxyModel());
        seen.folder =
            list != nullptr ? list->ShownFolder() : NativePath(dialog->directory().absolutePath());
        seen.filters = dialog->nameFilters();
        const TDialogParts parts = DialogParts(*dialog);
        QLineEdit* name = parts.nameBox;
        if (name != nullptr) {
            seen.text = NativePath(name->text());
        }
        QListView* view = parts.list;
        QModelIndex listed;
        const bool inList = answer.kind == Answer::Pick || answer.kind == Answer::Activate ||
                            answer.kind == Answer::EnterListed;
        if (view != nullptr && inList) {
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row) {
                const QModelIndex index = view->model()->index(row, 0, root);
                if (NativePath(index.data().toString()) == answer.path) {
                    listed = index;
                }
            }
            if (!listed.isValid()) {
                return;
            }
        }
        answers_.pop_front();
        listingCount_ = -1;
        if (answer.kind == Answer::Cancel) {
            answered_ = Modal;
            dialog->reject();
        } else if (listed.isValid()) {
            // A folder entered leaves the dialog open for the next answer.
            if (answer.kind != Answer::EnterListed) {
                answered_ = Modal;
            }
            // As a click on the file in the list, then on Open or a second
            // click on the file.
            view->setFocus();
            view->setCurrentIndex(listed);
            if (answer.kind != Answer::Pick) {
                emit view->activated(listed);
            } else {
                QMetaObject::invokeMethod(dialog, "accept");
            }
        } else {
            // The user types the path into the file name box, as a dialog
            // whose box has the focus takes no other selection.
            // Without Qt's name for the box, the box that has the focus,
            // as the dialog opens with it.
            auto* box = name != nullptr ? name : qobject_cast<QLineEdit*>(dialog->focusWidget());
            if (box != nullptr) {
                box->setText(PathText(answer.path));
            } else {
                dialog->selectFile(PathText(answer.path));
            }
            // A folder's path leads the dialog into the folder, where it
            // waits for the next answer.
            if (answer.kind == Answer::Choose) {
                answered_ = Modal;
            }
            // As the dialog's Open button does.
            QMetaObject::invokeMethod(dialog, "accept");
        }
        seen.answered = std::chrono::steady_clock::now();
        seen_.push_back(seen);
    } else if (auto* box = qobject_cast<QMessageBox*>(Modal)) {
        seen.kind = "message box";
        seen.text = FromQString(box->text());
        answers_.pop_front();
        answered_ = Modal;
        seen_.push_back(seen);
        box->accept();
    } else {
        seen.kind = FromQString(QString::fromLatin1(Modal->metaObject()->className()));
        answers_.pop_front();
        answered_ = Modal;
        seen_.push_back(seen);
        Modal->close();
    }
    deadline_ = Now() + timeoutMs_;
}

} // namespace vcl_testing
