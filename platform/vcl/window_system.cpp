// SPDX-License-Identifier: MIT
#include "platform/vcl/window_system.h"

#include "platform/vcl/program_name.h"
#include "platform/vcl/standard_descriptors.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

// A message that Qt gave while the window system started. Its context's
// texts stay null where Qt gave none: its message handler writes a null
// category (a message without one) differently from an empty one.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// What the start has seen so far. Static, as a thread of Qt's may still be
// giving a message when the start has ended.
struct StartLog {
    std::mutex lock;
    std::vector<HeldMessage> held;
    // The display that Qt last could not connect to; empty if it had no
    // name (no DISPLAY set).
    std::optional<std::string> refusedDisplay;
    std::string program;
} startLog;

// The display that a message of Qt's says it could not connect to. Qt says
// so before it gives up on the platform. Its xcb side names the display;
// its Wayland side names none, so it is the one that libwayland tries:
// WAYLAND_DISPLAY, else "wayland-0". Any other text is no such message, and
// the start's failure is told in general terms.
std::optional<std::string> RefusedDisplay(const QByteArray& Category, const QString& Text) {
    static const QLatin1String xcbRefusal("could not connect to display");
    if (Category == "qt.qpa.xcb" && Text.startsWith(xcbRefusal)) {
        return Text.mid(xcbRefusal.size()).trimmed().toStdString();
    }
    // Qt 6.4 gives this one with no category, later ones with their Wayland
    // category.
    if ((Category.isNull() || Category.startsWith("qt.qpa.wayland")) &&
        Text.startsWith(QLatin1String("Failed to create wl_display"))) {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        return name != nullptr && *name != '\0' ? name : "wayland-0";
    }
    return std::nullopt;
}

// What Qt's failed start comes down to, for the user.
std::string Cause(const std::optional<std::string>& RefusedDisplay) {
    if (RefusedDisplay) {
        return RefusedDisplay->empty()
                   ? "cannot connect to the display"
                   : "cannot connect to the display \"" + *RefusedDisplay + "\"";
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0') {
        return std::string("cannot start the window system \"") + platform + "\"";
    }
    return "cannot start the window system";
}

// A copy of a text of Qt's message context. Null stays null, so that the
// message goes on as Qt gave it.
QByteArray NullableCopy(const char* Text) {
    return Text != nullptr ? QByteArray(Text) : QByteArray();
}

// The text of such a copy for a message context again: null where it is.
const char* NullableText(const QByteArray& Text) {
    return Text.isNull() ? nullptr : Text.constData();
}

// Qt's message handler during the start: keeps each message, and ends the
// program with one line where Qt gives up.
void HoldStartMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
    std::lock_guard guard(startLog.lock);
    const QByteArray category = NullableCopy(Context.category);
    if (std::optional<std::string> display = RefusedDisplay(category, Text)) {
        startLog.refusedDisplay = std::move(display);
    }
    if (Type == QtFatalMsg) {
        // Qt would abort once this returns.
        const std::string line = startLog.program + ": " + Cause(startLog.refusedDisplay) + "\n";
        std::fflush(stdout);
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    startLog.held.push_back({Type, NullableCopy(Context.file), Context.line,
                             NullableCopy(Context.function), category, Text});
}

} // namespace

void StartWindowSystem(const std::function<void()>& Make) {
    OpenClosedStandardDescriptors();
    {
        std::lock_guard guard(startLog.lock);
        startLog.program = ProgramName();
    }
    const QtMessageHandler previous = qInstallMessageHandler(HoldStartMessage);
    Make();
    qInstallMessageHandler(previous);
    std::vector<HeldMessage> held;
    {
        std::lock_guard guard(startLog.lock);
        held.swap(startLog.held);
    }
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(NullableText(message.file), message.line,
                                         NullableText(message.function),
                                         NullableText(message.category));
        previous(message.type, context, message.text);
    }
}
