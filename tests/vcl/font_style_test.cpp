// SPDX-License-Identifier: MIT
// A font's style shows as exactly the styles in its set: a regular font is
// drawn neither bold nor italic, underlined nor struck out, and each style
// of a set is drawn without the others. The same on a control that follows
// its form's font.

#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/testing/native.h"

#include <gtest/gtest.h>

#include <QFont>

#include <memory>

namespace {

TEST(FontStyle, EachStyleOfTheSetAndNoOther) {
    const struct {
        const char* name;
        TFontStyles style;
        bool bold, italic, underline, strikeOut;
    } cases[] = {
        {"regular", 0, false, false, false, false},
        {"bold", fsBold, true, false, false, false},
        {"italic", fsItalic, false, true, false, false},
        {"underlined", fsUnderline, false, false, true, false},
        {"struck out", fsStrikeOut, false, false, false, true},
        {"bold italic", fsBold | fsItalic, true, true, false, false},
        {"all four", fsBold | fsItalic | fsUnderline | fsStrikeOut, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = std::make_unique<TForm>(nullptr);
        auto* own = new TButton(form.get());
        own->SetParent(form.get());
        own->Font().SetStyle(c.style);
        auto* following = new TButton(form.get());
        following->SetParent(form.get());
        form->Font().SetStyle(c.style);
        ASSERT_TRUE(following->ParentFont());

        for (const TButton* button : {own, following}) {
            const QFont font = NativeButton(*button)->font();
            EXPECT_EQ(font.bold(), c.bold);
            EXPECT_EQ(font.italic(), c.italic);
            EXPECT_EQ(font.underline(), c.underline);
            EXPECT_EQ(font.strikeOut(), c.strikeOut);
        }
    }
}

} // namespace
