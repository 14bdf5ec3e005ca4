// SPDX-License-Identifier: MIT
// Korvel's dialogs are drawn in the classic face's substitute, as its form is,
// also where the system's sans is a monospace face (a system with few
// fonts): the test's own font configuration makes sans-serif Liberation Mono.

#include "platform/vcl/application.h"
#include "platform/vcl/exception.h"
#include "platform/vcl/open_dialog.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace {

// The faces that the next modal window and one of its children are drawn
// in; the window is closed once seen.
struct Faces {
    QString window;
    QString child;
};

template <class Child>
Faces FacesOfNextModal(const std::function<void()>& Show) {
    Faces faces;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        faces.window = QFontInfo(modal->font()).family();
        if (auto* child = modal->findChild<Child*>()) {
            faces.child = QFontInfo(child->font()).family();
        }
        modal->close();
    });
    poll.start();
    Show();
    return faces;
}

TEST(DialogFace, TheSystemsSansIsMonospaceHere) {
    // What the other tests stand on: the fault that they guard against.
    QFont sans(QStringLiteral("sans-serif"));
    EXPECT_EQ(QFontInfo(sans).family(), QStringLiteral("Liberation Mono"));
}

TEST(DialogFace, TheOpenDialogIsInTheClassicFacesSubstitute) {
    const ScratchFolder folder;
    TOpenDialog dialog(nullptr);
    dialog.InitialDir = folder.path().string();
    const Faces faces = FacesOfNextModal<QListView>([&] { dialog.Execute(); });
    EXPECT_EQ(faces.window, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(faces.child, QStringLiteral("Liberation Sans"));
}

TEST(DialogFace, TheMessageBoxOfAnErrorIsInTheClassicFacesSubstitute) {
    Exception error("Out of memory");
    const Faces faces = FacesOfNextModal<QLabel>([&] { Application->ShowException(&error); });
    EXPECT_EQ(faces.window, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(faces.child, QStringLiteral("Liberation Sans"));
}

} // namespace
