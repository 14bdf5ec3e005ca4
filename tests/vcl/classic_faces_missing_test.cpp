// SPDX-License-Identifier: MIT
// On a system without the classic faces' substitute (the test's own font
// configuration hides Liberation Sans), the layer substitutes nothing: the
// classic faces and the dialogs fall back to the system's sans, as they would
// without the layer, rather than to a face that is not there.

#include "platform/vcl/font.h"
#include "platform/vcl/qt/classic_faces.h"
#include "platform/vcl/qt/convert.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace {

TEST(ClassicFacesMissing, NothingIsSubstitutedAndTheFacesFallBackToTheSystemsSans) {
    ASSERT_FALSE(ListsFamily(QFontDatabase::families(), QStringLiteral("Liberation Sans")))
        << "the test's font configuration was not used";
    const QString dialogFace = QApplication::font("QMessageBox").family();
    TFont classic;
    classic.SetName("MS Sans Serif");
    const QFont font = ToQFont(classic); // substitutes once, before the first match
    for (const QString& face : ClassicInterfaceFaces()) {
        SCOPED_TRACE(face.toStdString());
        EXPECT_TRUE(QFont::substitutes(face).isEmpty());
    }
    EXPECT_EQ(QApplication::font("QMessageBox").family(), dialogFace);
    QFont sans(QStringLiteral("sans-serif"));
    sans.setStyleHint(QFont::SansSerif);
    EXPECT_EQ(QFontInfo(font).family(), QFontInfo(sans).family());
}

} // namespace
