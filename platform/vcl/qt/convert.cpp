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

namespace {

QPalette::ColorRole SystemRole(TColor Color) {
    switch (Color) {
    case clWindow:
        return QPalette::Base;
    case clWindowText:
        return QPalette::WindowText;
    case clBtnFace:
        return QPalette::Button;
    case clBtnText:
        return QPalette::ButtonText;
    case clHighlight:
        return QPalette::Highlight;
    case clHighlightText:
        return QPalette::HighlightedText;
    // A system colour without a case of its own takes the window's background.
    default:
        return QPalette::Window;
    }
}

} // namespace

QColor ToQColor(TColor Color) {
    if (IsSystemColor(Color)) {
        return QApplication::palette().color(SystemRole(Color));
    }
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    const auto rgb = static_cast<std::uint32_t>(Color);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

QFont ToQFont(const TFont& Font) {
    // Before the first font is matched: Qt keeps what it matched.
    SubstituteClassicFacesOnce();
    QFont font(ToQString(Font.Name()));
    // A typeface that the system lacks, and that has no substitute, falls back
    // to its sans.
    font.setStyleHint(QFont::SansSerif);
    // Only the sign differs between the two branches: -11 and 11 both give 11 pixels. A height of
    // 0 sets no size, since Qt takes only sizes above 0, and leaves Qt's default.
    if (Font.Height() < 0) {
        font.setPixelSize(-Font.Height());
    } else if (Font.Height() > 0) {
        font.setPixelSize(Font.Height());
    }
    font.setBold((Font.Style() & fsBold) != 0);
    font.setItalic((Font.Style() & fsItalic) != 0);
    font.setUnderline((Font.Style() & fsUnderline) != 0);
    font.setStrikeOut((Font.Style() & fsStrikeOut) != 0);
    return font;
}
