/*
 * Times a program's start: an event filter on the application object waits for a window to be
 * exposed, then runs the callback once from the event loop and quits.
 */
#include "platform/vcl/probe/first_show.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {

class FirstShow : public QObject {
  public:
    explicit FirstShow(std::function<void()> Shown) : shown_(std::move(Shown)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            // Qt also sends Expose when a window stops being visible, so the event alone proves
            // nothing.
            if (window != nullptr && window->isExposed()) {
                // Set before the timer fires, since another expose in between would queue a second
                // call.
                done_ = true;
                // After the expose has been handled, and so painted.
                QTimer::singleShot(0, [this] {
                    shown_();
                    QCoreApplication::quit();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> shown_;
    bool done_ = false;
};

} // namespace

void QuitOnFirstShow(std::function<void()> Shown) {
    auto* filter = new FirstShow(std::move(Shown));
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

void PrintShownTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("shown %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    // Output to a pipe is buffered, so flushing delivers the line at once.
    std::fflush(stdout);
}
