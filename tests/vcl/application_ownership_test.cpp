// SPDX-License-Identifier: MIT
// The application owns its forms and the window system: a form whose
// description cannot be read is freed at once; Done frees the forms while
// the window system still runs, then the window system. Each case that frees
// the window system runs in a process of its own.

#include "platform/vcl/application.h"
#include "platform/vcl/testing/main_form.h"
#include "platform/vcl/testing/qt_widgets.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// Says on standard error whether Qt's application was still there when it
// was freed.
class TWatchedForm : public TForm {
  public:
    explicit TWatchedForm(TComponent* AOwner) : TForm(AOwner) { ++alive; }
    ~TWatchedForm() override {
        --alive;
        std::fprintf(stderr, "form freed, window system %s\n",
                     QCoreApplication::instance() != nullptr ? "running" : "gone");
    }
    static inline int alive = 0;

    // No description of this class is compiled in.
    static constexpr TFormClass Published{"TWatchedForm", {}, {}};
};

TEST(ApplicationOwnership, AFormWhoseDescriptionCannotBeReadIsFreedAndNotSet) {
    TWatchedForm* form = nullptr;
    const int owned = Application->ComponentCount();
    EXPECT_THROW(Application->CreateForm(form), Exception);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(TWatchedForm::alive, 0);
    EXPECT_EQ(Application->ComponentCount(), owned);
    EXPECT_TRUE(vcl_testing::RunReturnsAtOnce());
}

[[noreturn]] void FreeTwoFormsWithDone() {
    new TWatchedForm(Application);
    auto* shown = new TWatchedForm(Application);
    shown->Show();
    const QPointer<QWidget> window = QtWindowOf(*shown);
    Application->Done();
    std::fprintf(stderr, "after: forms %d, windows %s, window system %s\n",
                 TWatchedForm::alive + Application->ComponentCount(),
                 window.isNull() ? "gone" : "left",
                 QCoreApplication::instance() == nullptr ? "gone" : "left");
    std::exit(0);
}

TEST(ApplicationOwnership, DoneFreesTheFormsWhileTheWindowSystemRunsThenIt) {
    EXPECT_EXIT(FreeTwoFormsWithDone(), testing::ExitedWithCode(0),
                "form freed, window system running\n"
                "form freed, window system running\n"
                "after: forms 0, windows gone, window system gone\n");
}

[[noreturn]] void LetAnApplicationGo() {
    // This process's own application goes first, so that the next one
    // starts Qt's.
    Application->Done();
    {
        TApplication application;
        application.Initialize();
        std::fprintf(stderr, "started %s\n",
                     QCoreApplication::instance() != nullptr ? "yes" : "no");
        new TWatchedForm(&application);
    }
    std::fprintf(stderr, "after: window system %s\n",
                 QCoreApplication::instance() == nullptr ? "gone" : "left");
    std::exit(0);
}

TEST(ApplicationOwnership, AnApplicationThatGoesFreesItsFormsBeforeItsWindowSystem) {
    EXPECT_EXIT(LetAnApplicationGo(), testing::ExitedWithCode(0),
                "started yes\nform freed, window system running\nafter: window system gone\n");
}

} // namespace
