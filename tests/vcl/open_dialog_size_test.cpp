// SPDX-License-Identifier: MIT
// The open dialog's size and place on the screen that the test is run on
// (tests/vcl/CMakeLists.txt runs it on several, at several scales): centred
// on the form that it is shown over, no larger than Qt's own dialog at 1x
// (624 x 412), and wholly inside the screen's free area, frame and all.

#include "platform/vcl/form.h"
#include "platform/vcl/open_dialog.h"
#include "platform/vcl/testing/dialog_steps.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/window.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace {

TEST(OpenDialogSize, ItFitsTheScreenAndIsCentredOnItsForm) {
    const ScratchFolder folder;
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(184, 155, 736, 359);
    auto* dialog = new TOpenDialog(form.get());
    dialog->InitialDir = folder.path().string();
    ASSERT_TRUE(vcl_testing::ShowActive(*form));
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    SCOPED_TRACE(QStringLiteral("free area %1x%2 at %3x")
                     .arg(free.width())
                     .arg(free.height())
                     .arg(QGuiApplication::primaryScreen()->devicePixelRatio())
                     .toStdString());
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        QRect frame;
        QRect inner;
        vcl_testing::StepThrough(*dialog, {[&](OpenDialogWindow& Shown) {
            frame = Shown.frameGeometry();
            inner = Shown.geometry();
            Shown.reject();
            return true;
        }});
        EXPECT_LE(inner.width(), 624);
        EXPECT_LE(inner.height(), 412);
        EXPECT_TRUE(free.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        // Centred on the form where the screen leaves room for it.
        QRect centred = frame;
        centred.moveCenter(QtWindowOf(*form)->geometry().center());
        if (free.contains(centred)) {
            EXPECT_LE((inner.center() - QtWindowOf(*form)->geometry().center()).manhattanLength(),
                      2);
        }
    }
}

} // namespace
