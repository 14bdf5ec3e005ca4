// SPDX-License-Identifier: MIT
#include "platform/vcl/font_config_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <clocale>
#include <cstdlib>
#include <system_error>

FontConfigWarmUp::FontConfigWarmUp() {
    // Fontconfig reads the environment and the locale as it starts. Qt
    // changes both as its application starts: it sets the locale from the
    // environment (done here first, so that its doing it again changes
    // nothing), and it takes the start-up notice of a desktop launcher out
    // of the environment, which another thread must not be reading then.
    std::setlocale(LC_ALL, "");
    if (std::getenv("DESKTOP_STARTUP_ID") != nullptr) {
        return;
    }
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread: fontconfig starts when Qt first needs it.
    }
}

FontConfigWarmUp::~FontConfigWarmUp() {
    Join();
}

void FontConfigWarmUp::Join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}
