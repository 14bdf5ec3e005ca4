// SPDX-License-Identifier: MIT
// The keys that press a button: on the focused button, Space, Return and
// keypad Enter, as real key presses that come through the window; Enter
// elsewhere is not a press of the button.

#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/memo.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <memory>
#include <vector>

namespace {

// A text box and a button after it, as on Korvel's form; the focus starts
// in the text box.
class ButtonKeys : public testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(184, 155, 400, 200);
        memo = new TMemo(form.get());
        memo->SetParent(form.get());
        memo->SetBounds(0, 0, 300, 100);
        button = new TButton(form.get());
        button->SetParent(form.get());
        button->SetBounds(100, 120, 75, 25);
        button->SetCaption("ReadAPI");
        button->OnClick = [this](TObject* Sender) { clicks.push_back(Sender); };
        ASSERT_TRUE(vcl_testing::ShowActive(*form));
        QtEditOf(*memo)->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), QtEditOf(*memo));
    }

    // A key pressed and released as the window system delivers it: to the
    // window, which hands it to its focused widget.
    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(QtWindowOf(*form)->windowHandle(), Key, Modifiers);
        QApplication::processEvents();
    }

    std::unique_ptr<TForm> form;
    TMemo* memo = nullptr;
    TButton* button = nullptr;
    std::vector<TObject*> clicks;
};

TEST_F(ButtonKeys, TheFocusedButtonReachedByTabIsPressedByEachOfItsKeys) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        size_t clicks;
    };
    const Case cases[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier, 1},
        {"Return", Qt::Key_Return, Qt::NoModifier, 1},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, 0},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, 0},
        {"Alt+keypad Enter", Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, 0},
    };
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), QtButtonOf(*button));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        Press(c.key, c.modifiers);
        EXPECT_EQ(clicks, std::vector<TObject*>(c.clicks, button));
        EXPECT_EQ(QApplication::focusWidget(), QtButtonOf(*button));
    }
}

TEST_F(ButtonKeys, EnterInTheTextBoxIsALineBreakNotAPressOfTheButton) {
    Press(Qt::Key_Return);
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(QtEditOf(*memo)->toPlainText(), QStringLiteral("\n\n"));
}

TEST_F(ButtonKeys, AHeldReturnPressesOnce) {
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), QtButtonOf(*button));
    QWindow* window = QtWindowOf(*form)->windowHandle();
    // The first press, the key's repeats, its release.
    for (const bool repeat : {false, true, true, true}) {
        QTest::simulateEvent(window, true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                             repeat);
    }
    QTest::simulateEvent(window, false, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                         false);
    EXPECT_EQ(clicks, std::vector<TObject*>{button});
}

} // namespace
