// SPDX-License-Identifier: MIT
#include "platform/vcl/application.h"
#include "platform/vcl/button.h"
#include "platform/vcl/exception.h"
#include "platform/vcl/qt/native.h"
#include "platform/vcl/testing/modal_driver.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ClickHandler, AnExceptionIsShownAndTheNextClickIsHandled) {
    auto form = std::make_unique<TForm>(nullptr);
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    std::vector<TObject*> senders;
    button->OnClick = [&](TObject* Sender) {
        // Recorded before the throw, so the failing click counts too: the size is 1 on the first
        // click, which throws, and 2 on the second, which does not.
        senders.push_back(Sender);
        if (senders.size() == 1) {
            throw Exception("Disk read error");
        }
    };

    vcl_testing::ModalDriver driver;
    // Must come before the click: click() runs the handler synchronously, so the box opens before
    // that call returns.
    driver.Dismiss();
    NativeButton(*button)->click();
    // Fatal on a mismatch, since the lines below index the first entry.
    ASSERT_EQ(driver.seen().size(), 1u);
    EXPECT_EQ(driver.seen()[0].kind, "message box");
    EXPECT_EQ(driver.seen()[0].text, "Disk read error");
    EXPECT_EQ(driver.seen()[0].caption, Application->Title());

    // The second click raises nothing, so no message box may open.
    vcl_testing::ModalDriver watch(300);
    watch.Dismiss();
    NativeButton(*button)->click();
    EXPECT_TRUE(watch.seen().empty());
    EXPECT_EQ(senders, (std::vector<TObject*>{button, button}));
}

} // namespace
