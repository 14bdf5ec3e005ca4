// SPDX-License-Identifier: MIT
#pragma once

// Answers the modal windows that a test provokes, the open dialog of
// TOpenDialog::Execute and the message box of ShowException, as a user
// would: in the order queued, each once it is the active window and, for
// the open dialog, once it waits for no answer of the file system that is
// not late yet. Every wait has a hang guard, on a monotonic clock: a modal
// window still unanswered when it runs out is closed, so a test never
// hangs; so is one that the last answer should have closed. It then says on
// standard error what it awaited. The guard judges nothing else: on a busy
// machine a dialog may take seconds to settle.

#include <QDeadlineTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

namespace vcl_testing {

// What a modal window showed when it was answered.
struct Seen {
    std::string kind;    // "file dialog", "message box", or what else opened
    std::string caption; // the window title
    std::string text;    // a message box's message; a dialog's proposed file name (bytes)
    std::string folder;  // the folder a dialog showed (bytes)
    QStringList filters; // a dialog's name filters
    QStringList listed;  // the names that a dialog listed, as shown, sorted by code
    QStringList rows;    // the same in the list's own order
    QString status;      // what the dialog's status line said
    std::chrono::steady_clock::time_point answered; // when the answer was given
};

class ModalDriver {
  public:
    explicit ModalDriver(int HangGuardMs = 60000);
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;
    ~ModalDriver();

    // The next file dialog: type the path (absolute, or from the dialog's
    // folder) into the name box, as a user types it, and press Open. Typed
    // as shown, a name that is not UTF-8 is the one the box proposed.
    void ChooseFile(const std::string& Path);
    // The next file dialog: select the name that the list holds as `Name`
    // (bytes) and press Open; or activate it there (Return on it). A folder
    // is gone into, and the dialog stays open for the next answer. A name
    // that the list lacks leaves the dialog to the time limit.
    void PickListed(const std::string& Name);
    void ActivateListed(const std::string& Name);
    // The next file dialog: activate the folder that the list holds as
    // `Name` (bytes), as a user enters it; the dialog stays open for the
    // next answer.
    void EnterListed(const std::string& Name);
    void Cancel();
    // The next file dialog: type a path and press Open, as a user does to
    // go into a folder; the dialog stays open for the next answer (in the
    // folder, or saying why it took no file).
    void EnterFolder(const std::string& Path);
    // The next message box: press OK.
    void Dismiss();

    const std::vector<Seen>& seen() const { return seen_; }
    // Whether the hang guard ran out, and what was awaited then.
    bool timedOut() const { return timedOut_; }
    const std::string& awaited() const { return awaited_; }
    // Nothing queued is left unanswered.
    bool done() const { return answers_.empty(); }

  private:
    struct Answer {
        enum Kind { Choose, Pick, Activate, EnterListed, Cancel, EnterFolder, Dismiss } kind;
        std::string path;
    };
    void Poll();
    void Respond(QWidget* Modal);
    std::string Awaited(QWidget* Modal) const;
    // Queues the answer to the next modal window and starts looking for it.
    void Expect(Answer answer);

    std::deque<Answer> answers_;
    std::vector<Seen> seen_;
    QTimer timer_;
    QPointer<QWidget> answered_;
    QDeadlineTimer deadline_;
    int hangGuardMs_;
    bool timedOut_ = false;
    std::string awaited_;
};

} // namespace vcl_testing
