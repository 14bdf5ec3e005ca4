// SPDX-License-Identifier: MIT
#include "platform/vcl/application.h"

#include "platform/vcl/event_dispatch.h"
#include "platform/vcl/program_name.h"
#include "platform/vcl/qt/classic_faces.h"
#include "platform/vcl/qt/convert.h"
#include "platform/vcl/qt/resource_icon.h"
#include "platform/vcl/window_system.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include <cstdio>
#include <memory>

namespace {

// The last net under the message loop: an event handler that Qt calls
// without the layer's dispatch.
class CatchingApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            HandleEventException(std::current_exception());
            return false;
        }
    }
};

} // namespace

struct TApplication::TQtApplication {
    // Null until Initialize made it, and after Done.
    std::unique_ptr<CatchingApplication> application;
};

// Never freed: it outlives the program's static objects, so that no form is
// torn down after Qt's own have gone. Done frees what it holds.
TApplication* Application = new TApplication;

TApplication::TApplication()
    : TComponent(nullptr), qtApplication_(std::make_unique<TQtApplication>()) {
    // What an event handler raises is shown in this application's display.
    SetEventErrorDisplay({[](Exception* E) { Application->ShowException(E); },
                          [](std::exception_ptr Escaped) { Application->EscapeLoop(Escaped); }});
}

TApplication::~TApplication() {
    Done();
}

void TApplication::Initialize() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    // Qt is given nothing of the command line but the program's name, which
    // it takes for the instance part of the window's class on X11.
    static std::string name = ProgramName();
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    StartWindowSystem([this] {
        qtApplication_->application = std::make_unique<CatchingApplication>(argc, argv);
    });
    QCoreApplication::setApplicationName(ToQString(ProgramName()));
    // The loop ends when the main window closes, not when the last one does.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (QFile::exists(QStringLiteral(":/MAINICON"))) {
        QApplication::setWindowIcon(ResourceIcon(QStringLiteral("MAINICON")));
    }
}

void TApplication::FormCreated(TForm* Form) {
    if (mainForm_ == nullptr) {
        mainForm_ = Form;
    }
    Form->Watch({[this, Form] { FormClosed(Form); }, [this, Form] { FormDestroyed(Form); }});
}

void TApplication::Run() {
    if (escaped_) {
        std::rethrow_exception(std::exchange(escaped_, nullptr));
    }
    if (mainForm_ == nullptr || QCoreApplication::instance() == nullptr) {
        return;
    }
    mainForm_->Show();
    running_ = true;
    QApplication::exec();
    running_ = false;
    if (escaped_) {
        std::rethrow_exception(std::exchange(escaped_, nullptr));
    }
}

void TApplication::ShowException(Exception* E) {
    if (QCoreApplication::instance() == nullptr) {
        std::fprintf(stderr, "%s\n", E->Message.c_str());
        return;
    }
    SubstituteClassicFacesOnce(); // the box's face, also before any form
    QMessageBox box(QMessageBox::Critical, ToQString(Title()), ToQString(E->Message),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

std::string TApplication::Title() const {
    return FromQString(QCoreApplication::applicationName());
}

void TApplication::EscapeLoop(std::exception_ptr Escaped) {
    if (!escaped_) {
        escaped_ = Escaped;
    }
    if (running_) {
        // Leaves every loop running, a modal dialog's included.
        QCoreApplication::exit(1);
    }
}

void TApplication::FormClosed(TForm* Form) {
    if (Form == mainForm_ && running_) {
        QCoreApplication::exit(0);
    }
}

void TApplication::FormDestroyed(TForm* Form) {
    if (Form == mainForm_) {
        mainForm_ = nullptr;
    }
}

void TApplication::Done() {
    // The forms' widgets need the Qt application until they are gone.
    DestroyComponents();
    mainForm_ = nullptr;
    escaped_ = nullptr;
    qtApplication_->application.reset();
}
