// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/convert.h"

#include "platform/vcl/qt/classic_faces.h"

#include <QApplication>
#include <QPalette>

// Converts the layer's text, colours and fonts to Qt's types, and text back again. ToQColor looks
// a system colour up in the application's palette by way of SystemRole and takes other colours
// apart into bytes. ToQFont has the substitute faces set up first, then builds the font from the
// face name, the height and the style bits.
QString ToQString(std::string_view Text) {
    return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

std::string FromQString(const QString& Text) {
    const QByteArray bytes = Text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QColor ToQColor(TColor Color) {
    return QApplication::palette().color(Color == clBtnFace ? QPalette::Button
                                                            : QPalette::WindowText);
}

QFont ToQFont(const TFont& Font) {
    // Before the first font is matched: Qt keeps what it matched.
    SubstituteClassicFacesOnce();
    QFont font(ToQString(Font.Name()));
    // A typeface that the system lacks, and that has no substitute, falls back
    // to its sans.
    font.setStyleHint(QFont::SansSerif);
    if (Font.Height() < 0) {
        font.setPixelSize(-Font.Height());
    } else if (Font.Height() > 0) {
        font.setPixelSize(Font.Height());
    }
    return font;
}
