// SPDX-License-Identifier: MIT
// Ends a program at its first drawn frame and says how long after its start
// that came.
//
// Loaded with LD_PRELOAD into every program of the start-up benchmark, the
// same way into each and with no change to any of them. It stands between
// Qt's X11 plugin and libxcb, at the one place where a window's pixels leave
// the program: Qt draws a widget window into its backing store and sends it
// with MIT-SHM straight into the window (xcb_shm_put_image) or, without
// shared memory, as an image into a pixmap that is then copied into the
// window (xcb_put_image, then xcb_copy_area). The first such request whose
// target is one of the program's own windows is its first frame. Mapping the
// window comes earlier and draws nothing, and images put into pixmaps
// (cursors, the backing pixmap itself) are no frame, so the program's windows
// are learnt from its xcb_create_window calls.
//
// At the frame's request the shim writes the nanoseconds since the start
// stamp to the file descriptor FIRST_FRAME_FD; then it lets the request go,
// flushes it to the server and ends the process, so that the peak memory
// that the parent reads is the peak up to that frame. FIRST_FRAME_START is
// the monotonic clock's reading just before the program was started (see
// first_frame_launch.cpp); without it the shim only passes the calls on.
// FIRST_FRAME_TRACE=1 lists the calls that it sees on standard error.
//
// The shim needs nothing but the C library and looks the real functions up
// only in libraries already loaded, so it changes neither which libraries a
// program loads nor when.

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The real function, looked up at its first call in the library that
// defines it, which by then is loaded. Not with RTLD_NEXT: Qt's X11 plugin
// is opened with its libraries kept to itself, out of the shim's sight.
template <typename Function>
Function* Real(std::atomic<void*>& Slot, const char* Library, const char* Name) {
    void* found = Slot.load(std::memory_order_acquire);
    if (found == nullptr) {
        void* library = dlopen(Library, RTLD_LAZY | RTLD_NOLOAD);
        found = library != nullptr ? dlsym(library, Name) : nullptr;
        if (found == nullptr) {
            std::fprintf(stderr, "first_frame: no %s in a loaded %s\n", Name, Library);
            _exit(125);
        }
        Slot.store(found, std::memory_order_release);
    }
    return reinterpret_cast<Function*>(found);
}

constexpr const char* Xcb = "libxcb.so.1";
constexpr const char* XcbShm = "libxcb-shm.so.0";

long long Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

const char* Start() {
    return std::getenv("FIRST_FRAME_START");
}

bool Tracing() {
    const char* trace = std::getenv("FIRST_FRAME_TRACE");
    return trace != nullptr && trace[0] == '1';
}

void Trace(const char* Call, std::uint32_t Drawable, int Width, int Height) {
    if (Tracing()) {
        std::fprintf(stderr, "first_frame: %.3f ms %s 0x%x %dx%d\n",
                     static_cast<double>(Now() - std::atoll(Start() ? Start() : "0")) / 1e6, Call,
                     Drawable, Width, Height);
    }
}

// The program's own windows; a Qt program makes a handful.
std::array<std::atomic<xcb_window_t>, 256> windows{};
std::atomic<std::size_t> windowCount{0};

void AddWindow(xcb_window_t Window) {
    const std::size_t index = windowCount.fetch_add(1);
    if (index < windows.size()) {
        windows[index].store(Window);
    }
}

bool IsOwnWindow(xcb_drawable_t Drawable) {
    const std::size_t count = std::min(windowCount.load(), windows.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (windows[i].load() == Drawable) {
            return true;
        }
    }
    return false;
}

// True for the first request that sends pixels into one of the program's
// windows, after the time to it has been written.
bool IsFirstFrame(const char* Call, xcb_drawable_t Target, int Width, int Height) {
    Trace(Call, Target, Width, Height);
    static std::atomic<bool> seen{false}; // constant-initialised: no guard
    if (Start() == nullptr || !IsOwnWindow(Target) || seen.exchange(true)) {
        return false;
    }
    const long long elapsed = Now() - std::atoll(Start());
    const char* fd = std::getenv("FIRST_FRAME_FD");
    if (fd != nullptr) {
        char line[32];
        const int length = std::snprintf(line, sizeof line, "%lld\n", elapsed);
        if (write(std::atoi(fd), line, static_cast<std::size_t>(length)) != length) {
            _exit(124);
        }
    }
    return true;
}

[[noreturn]] void EndAfterFrame(xcb_connection_t* Connection) {
    static std::atomic<void*> next{nullptr};
    auto* real = Real<decltype(xcb_flush)>(next, Xcb, "xcb_flush");
    real(Connection);
    _exit(0);
}

} // namespace

extern "C" {

xcb_void_cookie_t xcb_create_window(xcb_connection_t* c, uint8_t depth, xcb_window_t wid,
                                    xcb_window_t parent, int16_t x, int16_t y, uint16_t width,
                                    uint16_t height, uint16_t border_width, uint16_t _class,
                                    xcb_visualid_t visual, uint32_t value_mask,
                                    const void* value_list) {
    static std::atomic<void*> next{nullptr};
    auto* real = Real<decltype(xcb_create_window)>(next, Xcb, "xcb_create_window");
    Trace("create_window", wid, width, height);
    AddWindow(wid);
    return real(c, depth, wid, parent, x, y, width, height, border_width, _class, visual,
                value_mask, value_list);
}

xcb_void_cookie_t xcb_create_window_checked(xcb_connection_t* c, uint8_t depth, xcb_window_t wid,
                                            xcb_window_t parent, int16_t x, int16_t y,
                                            uint16_t width, uint16_t height, uint16_t border_width,
                                            uint16_t _class, xcb_visualid_t visual,
                                            uint32_t value_mask, const void* value_list) {
    static std::atomic<void*> next{nullptr};
    auto* real = Real<decltype(xcb_create_window_checked)>(next, Xcb, "xcb_create_window_checked");
    Trace("create_window", wid, width, height);
    AddWindow(wid);
    return real(c, depth, wid, parent, x, y, width, height, border_width, _class, visual,
                value_mask, value_list);
}

xcb_void_cookie_t xcb_map_window(xcb_connection_t* c, xcb_window_t window) {
    static std::atomic<void*> next{nullptr};
    auto* real = Real<decltype(xcb_map_window)>(next, Xcb, "xcb_map_window");
    Trace("map_window", window, 0, 0);
    return real(c, window);
}

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x,
                                    uint16_t src_y, uint16_t src_width, uint16_t src_height,
                                    int16_t dst_x, int16_t dst_y, uint8_t depth, uint8_t format,
                                    uint8_t send_event, xcb_shm_seg_t shmseg, uint32_t offset) {
    static std::atomic<void*> next{nullptr};
    auto* real = Real<decltype(xcb_shm_put_image)>(next, XcbShm, "xcb_shm_put_image");
    const bool frame = IsFirstFrame("shm_put_image", drawable, src_width, src_height);
    const xcb_void_cookie_t cookie =
        real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x,
             dst_y, depth, format, send_event, shmseg, offset);
    if (frame) {
        EndAfterFrame(c);
    }
    return cookie;
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, xcb_drawable_t drawable,
                                xcb_gcontext_t gc, uint16_t width, uint16_t height, int16_t dst_x,
                                int16_t dst_y, uint8_t left_pad, uint8_t depth, uint32_t data_len,
                                const uint8_t* data) {
    static std::atomic<void*> next{nullptr};
    auto* real = Real<decltype(xcb_put_image)>(next, Xcb, "xcb_put_image");
    const bool frame = IsFirstFrame("put_image", drawable, width, height);
    const xcb_void_cookie_t cookie =
        real(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len, data);
    if (frame) {
        EndAfterFrame(c);
    }
    return cookie;
}

xcb_void_cookie_t xcb_copy_area(xcb_connection_t* c, xcb_drawable_t src_drawable,
                                xcb_drawable_t dst_drawable, xcb_gcontext_t gc, int16_t src_x,
                                int16_t src_y, int16_t dst_x, int16_t dst_y, uint16_t width,
                                uint16_t height) {
    static std::atomic<void*> next{nullptr};
    auto* real = Real<decltype(xcb_copy_area)>(next, Xcb, "xcb_copy_area");
    const bool frame = IsFirstFrame("copy_area", dst_drawable, width, height);
    const xcb_void_cookie_t cookie =
        real(c, src_drawable, dst_drawable, gc, src_x, src_y, dst_x, dst_y, width, height);
    if (frame) {
        EndAfterFrame(c);
    }
    return cookie;
}

} // extern "C"
