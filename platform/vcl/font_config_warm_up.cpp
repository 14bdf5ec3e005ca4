// SPDX-License-Identifier: MIT
#include "platform/vcl/font_config_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <malloc.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <system_error>

namespace {

// Back to the C library's own limit of heaps, for the threads made later.
void AllowThreadHeaps() {
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    mallopt(M_ARENA_MAX, 8 * static_cast<int>(cores > 0 ? cores : 1));
}

} // namespace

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
    // The thread takes its memory from the main heap: in a heap of its own,
    // what fontconfig frees after reading its files would stay unused, not
    // taken again by the rest of the start.
    mallopt(M_ARENA_MAX, 1);
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread: fontconfig starts when Qt first needs it.
        AllowThreadHeaps();
    }
}

FontConfigWarmUp::~FontConfigWarmUp() {
    Join();
}

void FontConfigWarmUp::Join() {
    if (thread_.joinable()) {
        thread_.join();
        AllowThreadHeaps();
    }
}
