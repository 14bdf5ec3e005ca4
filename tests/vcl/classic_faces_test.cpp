// SPDX-License-Identifier: MIT
// The classic desktop's interface faces, which Linux lacks, drawn in
// Liberation Sans, whose metrics are theirs, when it is installed; and the
// system's sans, as without a substitute, when it is not.

#include "platform/vcl/font.h"
#include "platform/vcl/qt/classic_faces.h"
#include "platform/vcl/qt/convert.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace {

const char* const ClassicFaces[] = {
    "MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma", "Arial"};

QFont ScreenFont(const char* Name) {
    TFont font;
    font.SetName(Name);
    font.SetHeight(-11);
    return ToQFont(font);
}

bool Installed(const QString& Face) {
    return QFontDatabase::hasFamily(Face);
}

TEST(ClassicFaces, AreDrawnInLiberationSansAtTheirSize) {
    ASSERT_TRUE(Installed(QStringLiteral("Liberation Sans")))
        << "fonts-liberation2 is missing (tools/install-deps installs it)";
    for (const char* face : ClassicFaces) {
        SCOPED_TRACE(face);
        if (Installed(QString::fromLatin1(face))) {
            continue; // a face that the system has draws itself
        }
        const QFont font = ScreenFont(face);
        EXPECT_EQ(font.family(), QString::fromLatin1(face)); // the name stays as asked
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(QFontInfo(font).pixelSize(), 11);
    }
    // Any other face is left to the system's matching.
    EXPECT_NE(QFontInfo(ScreenFont("DejaVu Serif")).family(), QStringLiteral("Liberation Sans"));
}

TEST(ClassicFaces, TheSubstituteIsFoundInTheFamilyListByItsWholeName) {
    const QString substitute = QStringLiteral("Liberation Sans");
    const struct {
        const char* what;
        QStringList families;
        bool listed;
    } cases[] = {
        {"as named", {"DejaVu Sans", "Liberation Sans"}, true},
        {"in other capitals", {"liberation sans"}, true},
        {"from several foundries", {"Liberation Sans [1ASC]", "Liberation Sans [Foo]"}, true},
        {"only a wider family of that start",
         {"Liberation Sans Narrow", "Liberation Serif"},
         false},
        {"only a shorter name", {"Liberation"}, false},
        {"no family", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ListsFamily(c.families, substitute), c.listed);
    }
    // The real list has it as the font database has it by name.
    EXPECT_EQ(ListsFamily(QFontDatabase::families(), substitute), Installed(substitute));
}

TEST(ClassicFaces, WithoutTheSubstituteTheyFallBackToTheSystemsSans) {
    ScreenFont("MS Sans Serif"); // the layer's own substitution is in place
    for (const char* face : ClassicFaces) {
        QFont::removeSubstitutions(QString::fromLatin1(face));
    }
    SubstituteClassicFaces([](const QString&) { return false; });
    QFont sans;
    sans.setStyleHint(QFont::SansSerif);
    sans.setFamily(QStringLiteral("sans-serif"));
    sans.setPixelSize(11);
    for (const char* face : ClassicFaces) {
        SCOPED_TRACE(face);
        EXPECT_TRUE(QFont::substitutes(QString::fromLatin1(face)).isEmpty());
    }
    if (!Installed(QStringLiteral("MS Sans Serif"))) {
        EXPECT_EQ(QFontInfo(ScreenFont("MS Sans Serif")).family(), QFontInfo(sans).family());
    }

    // Put back as the layer has it, for the tests that follow.
    SubstituteClassicFaces(Installed);
    for (const char* face : ClassicFaces) {
        SCOPED_TRACE(face);
        const QStringList substitutes = QFont::substitutes(QString::fromLatin1(face));
        ASSERT_EQ(substitutes.size(), 1);
        EXPECT_EQ(substitutes[0].compare(QStringLiteral("Liberation Sans"), Qt::CaseInsensitive),
                  0);
    }
}

} // namespace
