// Small outside helpers for bench/run, in plain XCB so they cost the X
// server next to nothing while the game is measured:
//
//   tavelin_xprobe pixel X Y                   prints the root pixel as RRGGBB
//   tavelin_xprobe wait-pixel X Y RRGGBB MS    waits until the pixel is RRGGBB
//   tavelin_xprobe wait-not-pixel X Y RRGGBB MS    ... until it is not
//   tavelin_xprobe drag-felt WINDOW X Y MOVES  pointer pressed at X Y (root),
//       MOVES XTest motions around it, each timed until the first DAMAGE
//       event on WINDOW; prints RESULT lines (p50, p99, misses)
//   tavelin_xprobe close WINDOW                asks WINDOW to close, as a close box does
//   tavelin_xprobe peak FILE -- PROGRAM [ARGS...]   runs PROGRAM, writes
//       "pid N" to FILE at once and "maxrss_kib=N status=N" when it ends
//
// Needs DISPLAY (not for peak).

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include "Percentile.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void sleepMs(int ms)
{
    timespec ts{ms / 1000, (ms % 1000) * 1'000'000L};
    nanosleep(&ts, nullptr);
}

struct Display {
    xcb_connection_t* c = nullptr;
    xcb_screen_t* screen = nullptr;
    bool open()
    {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c))
            return false;
        screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        return true;
    }
    ~Display()
    {
        if (c)
            xcb_disconnect(c);
    }
};

// The root pixel as 0xRRGGBB, or -1.
long pixelAt(Display& d, int x, int y)
{
    xcb_get_image_cookie_t cookie = xcb_get_image(d.c, XCB_IMAGE_FORMAT_Z_PIXMAP, d.screen->root,
                                                  static_cast<int16_t>(x), static_cast<int16_t>(y), 1, 1, ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(d.c, cookie, nullptr);
    if (!reply)
        return -1;
    long v = -1;
    if (xcb_get_image_data_length(reply) >= 3) {
        const uint8_t* p = xcb_get_image_data(reply); // BGRX on a 24-bit screen
        v = (long(p[2]) << 16) | (long(p[1]) << 8) | long(p[0]);
    }
    free(reply);
    return v;
}

int waitPixel(Display& d, int x, int y, long want, bool equal, int ms)
{
    const double end = nowMs() + ms;
    do {
        const long v = pixelAt(d, x, y);
        if (v >= 0 && (v == want) == equal)
            return 0;
        sleepMs(50);
    } while (nowMs() < end);
    return 1;
}


void fake(Display& d, uint8_t type, uint8_t detail, int x = 0, int y = 0)
{
    xcb_test_fake_input(d.c, type, detail, XCB_CURRENT_TIME, d.screen->root, static_cast<int16_t>(x),
                        static_cast<int16_t>(y), 0);
}

// Waits for a DamageNotify on the connection; false after `ms`.
bool waitDamage(Display& d, uint8_t damageEvent, double ms)
{
    const double end = nowMs() + ms;
    pollfd fd{xcb_get_file_descriptor(d.c), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(d.c)) {
            const bool damage = (e->response_type & 0x7f) == damageEvent;
            free(e);
            if (damage)
                return true;
        }
        const double left = end - nowMs();
        if (left <= 0)
            return false;
        // Rounded up: a timeout of 0 would spin.
        poll(&fd, 1, static_cast<int>(std::ceil(left)));
    }
}

int dragFelt(Display& d, xcb_window_t window, int x, int y, int moves)
{
    const xcb_query_extension_reply_t* damageExt = xcb_get_extension_data(d.c, &xcb_damage_id);
    const xcb_query_extension_reply_t* testExt = xcb_get_extension_data(d.c, &xcb_test_id);
    if (!damageExt || !damageExt->present || !testExt || !testExt->present) {
        std::fprintf(stderr, "drag-felt: no DAMAGE or XTEST extension\n");
        return 1;
    }
    free(xcb_damage_query_version_reply(d.c, xcb_damage_query_version(d.c, 1, 1), nullptr));
    const uint8_t damageEvent = damageExt->first_event + XCB_DAMAGE_NOTIFY;
    const xcb_damage_damage_t damage = xcb_generate_id(d.c);
    xcb_damage_create(d.c, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);

    auto settle = [&] {
        // Let whatever is painting finish, then take its damage off.
        waitDamage(d, damageEvent, 60);
        xcb_damage_subtract(d.c, damage, XCB_NONE, XCB_NONE);
        xcb_flush(d.c);
        while (xcb_generic_event_t* e = xcb_poll_for_event(d.c))
            free(e);
    };
    fake(d, XCB_MOTION_NOTIFY, 0, x, y);
    xcb_flush(d.c);
    sleepMs(100);
    fake(d, XCB_BUTTON_PRESS, 1);
    xcb_flush(d.c);
    sleepMs(150);
    settle();

    std::vector<double> felt;
    int missed = 0;
    for (int k = 0; k < moves; ++k) {
        // A slow circle of 60 pixels around the press, 40 moves a turn.
        const double a = 2 * M_PI * k / 40.0;
        const int px = x + static_cast<int>(std::lround(60 * std::cos(a))) - 60;
        const int py = y + static_cast<int>(std::lround(60 * std::sin(a)));
        const double t0 = nowMs();
        fake(d, XCB_MOTION_NOTIFY, 0, px, py);
        xcb_flush(d.c);
        if (waitDamage(d, damageEvent, 250))
            felt.push_back(nowMs() - t0);
        else
            ++missed;
        // A player's hand moves about every 8 ms; here the next move waits
        // for this one's paint to be over, so moves do not queue.
        sleepMs(8);
        xcb_damage_subtract(d.c, damage, XCB_NONE, XCB_NONE);
        xcb_flush(d.c);
        while (xcb_generic_event_t* e = xcb_poll_for_event(d.c))
            free(e);
    }
    fake(d, XCB_MOTION_NOTIFY, 0, x, y);
    fake(d, XCB_BUTTON_RELEASE, 1);
    xcb_damage_destroy(d.c, damage);
    xcb_flush(d.c);
    sleepMs(200);
    std::printf("RESULT drag_felt_moves %d\nRESULT drag_felt_missed %d\n", moves, missed);
    std::printf("RESULT drag_felt_p50_ms %.4f\nRESULT drag_felt_p99_ms %.4f\n", percentile(felt, 0.5),
                percentile(felt, 0.99));
    return felt.empty() ? 1 : 0;
}

int peak(const char* file, char** program)
{
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        execvp(program[0], program);
        _exit(127);
    }
    if (FILE* f = std::fopen(file, "w")) {
        std::fprintf(f, "pid %d\n", int(pid));
        std::fclose(f);
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (FILE* f = std::fopen(file, "a")) {
        std::fprintf(f, "maxrss_kib=%ld status=%d\n", usage.ru_maxrss,
                     WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        std::fclose(f);
    }
    return 0;
}

// WM_DELETE_WINDOW, what a window manager sends when the close box is clicked.
int closeWindow(Display& d, xcb_window_t window)
{
    auto atom = [&](const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(d.c, xcb_intern_atom(d.c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    };
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = window;
    ev.type = atom("WM_PROTOCOLS");
    ev.data.data32[0] = atom("WM_DELETE_WINDOW");
    ev.data.data32[1] = XCB_CURRENT_TIME;
    // Wait for the server's answer before disconnecting: a request only
    // flushed just before the connection closed was often never delivered
    // under Xvfb (the game saw no ClientMessage), which looked like the game
    // refusing its close box.
    xcb_generic_error_t* error = xcb_request_check(
        d.c, xcb_send_event_checked(d.c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev)));
    if (error) {
        std::fprintf(stderr, "close: the X server refused the request (error %d)\n", int(error->error_code));
        free(error);
        return 1;
    }
    return 0;
}

long hexColour(const char* s) { return std::strtol(s, nullptr, 16); }

} // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "peak" && argc > 4 && std::strcmp(argv[3], "--") == 0)
        return peak(argv[2], argv + 4);
    Display d;
    if (what == "pixel" && argc == 4) {
        if (!d.open())
            return 2;
        const long v = pixelAt(d, std::atoi(argv[2]), std::atoi(argv[3]));
        if (v < 0)
            return 1;
        std::printf("%06lX\n", v);
        return 0;
    }
    if ((what == "wait-pixel" || what == "wait-not-pixel") && argc == 6) {
        if (!d.open())
            return 2;
        return waitPixel(d, std::atoi(argv[2]), std::atoi(argv[3]), hexColour(argv[4]),
                         what == "wait-pixel", std::atoi(argv[5]));
    }
    if (what == "close" && argc == 3) {
        if (!d.open())
            return 2;
        return closeWindow(d, static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0)));
    }
    if (what == "drag-felt" && argc == 6) {
        if (!d.open())
            return 2;
        return dragFelt(d, static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0)), std::atoi(argv[3]),
                        std::atoi(argv[4]), std::max(1, std::atoi(argv[5])));
    }
    std::fprintf(stderr, "usage: tavelin_xprobe pixel X Y | wait-pixel X Y RRGGBB MS | wait-not-pixel X Y RRGGBB MS\n"
                         "       | close WINDOW | drag-felt WINDOW X Y MOVES | peak FILE -- PROGRAM [ARGS...]\n");
    return 2;
}
