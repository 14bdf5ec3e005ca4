// SPDX-License-Identifier: MIT
#pragma once

// The application object: prepares the window system, creates the forms
// (the first is the main window), runs the message loop until the main
// window closes, and shows exceptions in its standard error display.

#include "platform/vcl/component.h"
#include "platform/vcl/component_builder.h"
#include "platform/vcl/exception.h"
#include "platform/vcl/form.h"

#include <exception>
#include <memory>
#include <string>

class TApplication : public TComponent {
  public:
    TApplication();
    // Done(), so that the forms go before the window system.
    ~TApplication() override;

    // Prepares the window system once; later calls do nothing. Where it
    // cannot start (no display), the program ends here with one line on
    // standard error and status 1.
    void Initialize();

    // Constructs the form with the application as owner, builds it from
    // the description named after its class and sets the reference. The
    // first form created is the main window.
    template <class Form>
    void CreateForm(Form*& Reference) {
        Reference = nullptr;
        // Freed here if its description cannot be read; once read, the
        // application owns it.
        auto form = std::make_unique<Form>(this);
        ReadFormResource(*form, Form::Published);
        Reference = form.release();
        FormCreated(Reference);
    }

    // Shows the main window and handles events until it closes. Whatever
    // an event handler raises is shown and the loop goes on; only a failure
    // of that display ends the loop and leaves Run.
    void Run();

    // A modal message box with the exception's message.
    void ShowException(Exception* E);

    // The program's name (ProgramName).
    std::string Title() const;

    // The layer's: showing what an event handler raised failed in turn.
    void EscapeLoop(std::exception_ptr Escaped);
    // Frees the forms, then the window system that they were shown on; the
    // entry's start-up code calls it after the program's entry function has
    // returned.
    void Done();

  private:
    void FormCreated(TForm* Form);
    void FormClosed(TForm* Form);
    void FormDestroyed(TForm* Form);

    // The Qt application that Initialize made (application.cpp).
    struct TQtApplication;
    std::unique_ptr<TQtApplication> qtApplication_;

    TForm* mainForm_ = nullptr;
    bool running_ = false;
    std::exception_ptr escaped_;
};

extern TApplication* Application;
