// SPDX-License-Identifier: MIT
// Korvel's window on a desktop of another palette, a dark one whose window,
// button face and texts all differ from the default: the form's stored
// clBtnFace paints its background in the palette's button face, and its
// font's clWindowText colours the texts of its three controls in the
// palette's window text. Under the default palette the button face is the
// window's colour and the window text black, so that neither shows there.

#include "platform/vcl/application.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/window.h"
#include "viewer/form1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>

namespace {

class DarkPalette : public testing::Test {
  protected:
    void SetUp() override {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x5A));
        dark.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
        dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
        dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xA0));
        dark.setColor(QPalette::ButtonText, QColor(0xA0, 0xF0, 0xA0));
        QApplication::setPalette(dark);
        Application->CreateForm(Form1);
        ASSERT_NE(Form1, nullptr);
        ASSERT_TRUE(vcl_testing::ShowActive(*Form1));
    }
    void TearDown() override {
        delete Form1;
        Form1 = nullptr;
        QApplication::setPalette(saved);
    }

    const QPalette saved = QApplication::palette();
    const QColor buttonFace{0x3A, 0x3A, 0x5A};
    const QColor windowText{0xF0, 0xF0, 0xF0};
};

TEST_F(DarkPalette, TheBackgroundIsTheButtonFaceAndTheTextsTheWindowText) {
    QWidget* window = QtWindowOf(*Form1);
    const QImage shown = window->grab().toImage();
    // Bare form: in the 7 pixels right of the grid, and between the text
    // box and the button.
    for (const QPoint bare : {QPoint(window->width() - 3, 70), QPoint(100, 280)}) {
        EXPECT_EQ(shown.pixelColor(bare), buttonFace) << bare.x() << "," << bare.y();
    }
    EXPECT_EQ(window->palette().color(QPalette::WindowText), windowText);
    EXPECT_EQ(QtEditOf(*Form1->Memo1)->palette().color(QPalette::Text), windowText);
    EXPECT_EQ(QtTableOf(*Form1->StringGrid1)->palette().color(QPalette::Text), windowText);
    EXPECT_EQ(QtButtonOf(*Form1->btnAPI)->palette().color(QPalette::ButtonText), windowText);
}

} // namespace
