// SPDX-License-Identifier: MIT
// A system colour is a role of the desktop's palette, looked up when it is
// set: on a palette whose roles all differ, a form coloured with each one
// shows that role's colour, the same one for its background and for its
// font, and so does a control on it.

#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/testing/qt_widgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include <memory>

namespace {

TEST(SystemColors, EachIsItsRoleOfTheDesktopsPalette) {
    const struct {
        const char* name;
        TColor color;
        QPalette::ColorRole role;
    } cases[] = {
        {"clWindowText", clWindowText, QPalette::WindowText},
        {"clBtnFace", clBtnFace, QPalette::Button},
    };
    const QPalette saved = QApplication::palette();
    QPalette distinct;
    const QPalette::ColorRole roles[] = {
        QPalette::Window, QPalette::WindowText, QPalette::Base,      QPalette::Text,
        QPalette::Button, QPalette::ButtonText, QPalette::Highlight, QPalette::HighlightedText,
    };
    for (int i = 0; i < static_cast<int>(std::size(roles)); ++i) {
        distinct.setColor(roles[i], QColor(0x10 + 0x18 * i, 0x80, 0xF0 - 0x18 * i));
    }
    QApplication::setPalette(distinct);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = std::make_unique<TForm>(nullptr);
        auto* button = new TButton(form.get());
        button->SetParent(form.get());
        form->SetColor(c.color);
        form->Font().SetColor(c.color);
        const QPalette window = QtWindowOf(*form)->palette();
        EXPECT_EQ(window.color(QPalette::Window), distinct.color(c.role));
        EXPECT_EQ(window.color(QPalette::WindowText), distinct.color(c.role));
        EXPECT_EQ(QtButtonOf(*button)->palette().color(QPalette::ButtonText),
                  distinct.color(c.role));
    }
    QApplication::setPalette(saved);
}

} // namespace
