// SPDX-License-Identifier: MIT
#include "platform/vcl/window_system.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A message that Qt gave while the window system started.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// Static, as a thread of Qt's may still be giving a message when the start
// has ended.
struct Start {
    std::mutex lock;
    std::vector<HeldMessage> held;
    bool displayRefused = false;
    std::string program;
} start;

// The program's file name without its folder and its last suffix. Plain
// system calls: the C++ library's file system code would be touched for this
// alone at start.
std::string ProgramName() {
    char target[4096];
    const ssize_t length = readlink("/proc/self/exe", target, sizeof target);
    if (length > 0 && static_cast<size_t>(length) < sizeof target) {
        std::string name(target, static_cast<size_t>(length));
        name.erase(0, name.rfind('/') + 1);
        // The stem: without the last suffix, a leading dot being no suffix's.
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos && dot > 0 && name != "..") {
            name.erase(dot);
        }
        if (!name.empty()) {
            return name;
        }
    }
    return program_invocation_short_name;
}

// What Qt's failed start comes down to, for the user.
std::string Cause(bool DisplayRefused) {
    if (DisplayRefused) {
        return "cannot connect to the display";
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0') {
        return std::string("cannot start the window system \"") + platform + "\"";
    }
    return "cannot start the window system";
}

void Hold(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
    std::lock_guard guard(start.lock);
    const QByteArray category(Context.category != nullptr ? Context.category : "");
    // Qt says which display it tried before it gives up on the platform.
    if ((category == "qt.qpa.xcb" && Text.startsWith(QLatin1String("could not connect"))) ||
        (category.startsWith("qt.qpa.wayland") && Text.contains(QLatin1String("wl_display")))) {
        start.displayRefused = true;
    }
    if (Type == QtFatalMsg) {
        // Qt would abort once this returns.
        const std::string line = start.program + ": " + Cause(start.displayRefused) + "\n";
        std::fflush(stdout);
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    start.held.push_back({Type, Context.file, Context.line, Context.function, category, Text});
}

} // namespace

void StartWindowSystem(const std::function<void()>& Make) {
    {
        std::lock_guard guard(start.lock);
        start.program = ProgramName();
    }
    const QtMessageHandler previous = qInstallMessageHandler(Hold);
    Make();
    qInstallMessageHandler(previous);
    std::vector<HeldMessage> held;
    {
        std::lock_guard guard(start.lock);
        held.swap(start.held);
    }
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        previous(message.type, context, message.text);
    }
}
