// SPDX-License-Identifier: MIT
// A control shows its form's font until one property of its own font is set;
// from then on it shows its own, and the form's later changes pass it by,
// while a sibling that still follows the form takes them.

#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/testing/native.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include <functional>
#include <memory>

namespace {

TEST(ParentFont, SettingAnyPropertyOfItsOwnFontEndsFollowingTheForm) {
    const struct {
        const char* property;
        std::function<void(TFont&)> set;
        // What the control shows of the value set; null where nothing shows.
        std::function<bool(const QPushButton&)> shows;
    } cases[] = {
        {"Charset", [](TFont& Font) { Font.SetCharset(SYMBOL_CHARSET); }, nullptr},
        {"Color", [](TFont& Font) { Font.SetColor(clRed); },
         [](const QPushButton& Button) {
             return Button.palette().color(QPalette::ButtonText) == QColor(255, 0, 0);
         }},
        {"Height", [](TFont& Font) { Font.SetHeight(-20); },
         [](const QPushButton& Button) { return QFontInfo(Button.font()).pixelSize() == 20; }},
        {"Name", [](TFont& Font) { Font.SetName("Courier New"); },
         [](const QPushButton& Button) {
             return Button.font().family() == QStringLiteral("Courier New");
         }},
        {"Style", [](TFont& Font) { Font.SetStyle(fsItalic); },
         [](const QPushButton& Button) { return Button.font().italic(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        auto form = std::make_unique<TForm>(nullptr);
        auto* own = new TButton(form.get());
        own->SetParent(form.get());
        auto* following = new TButton(form.get());
        following->SetParent(form.get());

        c.set(own->Font());
        EXPECT_FALSE(own->ParentFont());
        EXPECT_TRUE(following->ParentFont());
        if (c.shows) {
            EXPECT_TRUE(c.shows(*NativeButton(*own)));
        }

        form->Font().SetHeight(-17);
        EXPECT_EQ(QFontInfo(NativeButton(*following)->font()).pixelSize(), 17);
        EXPECT_NE(QFontInfo(NativeButton(*own)->font()).pixelSize(), 17);
    }
}

} // namespace
