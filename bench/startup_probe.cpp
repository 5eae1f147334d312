// Measures a program's start-up from the outside, the same way for every
// program: launch it, watch the X server for its top-level window to be
// mapped, then sample the window's pixels until they stop changing. The
// figure is the moment the last change was seen: the window holds the
// program's own drawing and nothing more arrives. Peak memory is VmHWM read
// just before the program is ended (or ru_maxrss when it ended by itself).
//
//   tavelin_startup_probe [--settle-ms N] [--timeout-ms N] [--log FILE] -- PROGRAM [ARGS...]
//
// Prints one line: "status=ok mapped_ms=.. painted_ms=.. changes=.. cpu_ms=.. vmhwm_kib=.. maxrss_kib=..".
// Needs DISPLAY; run it against a private X server without a window manager.

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Rows sampled per snapshot: enough to see any full-window paint, cheap
// enough that the sampling itself does not slow the program being measured.
constexpr int SampleRows = 24;
constexpr int PollMs = 2;
// A top-level window smaller than this is a helper (client leader, tooltip).
constexpr int MinSide = 64;

class Probe {
public:
    explicit Probe(xcb_connection_t* c) : m_c(c)
    {
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        m_root = m_screen->root;
    }

    // Hash of the sampled rows of `r` on the screen, or nothing when the
    // server refused (the window went away mid-request).
    std::optional<std::uint64_t> snapshot(const Rect& r)
    {
        const Rect c = clipped(r);
        if (c.w <= 0 || c.h <= 0)
            return std::nullopt;
        std::vector<xcb_get_image_cookie_t> cookies;
        for (int k = 0; k < SampleRows; ++k) {
            const int y = c.y + static_cast<int>((k + 0.5) * c.h / SampleRows);
            cookies.push_back(xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root,
                                            static_cast<int16_t>(c.x), static_cast<int16_t>(y),
                                            static_cast<uint16_t>(c.w), 1, ~0u));
        }
        std::uint64_t h = 1469598103934665603ull;
        bool ok = true;
        for (auto cookie : cookies) {
            xcb_generic_error_t* err = nullptr;
            xcb_get_image_reply_t* reply = xcb_get_image_reply(m_c, cookie, &err);
            if (!reply) {
                ok = false;
                free(err);
                continue;
            }
            const uint8_t* data = xcb_get_image_data(reply);
            const int len = xcb_get_image_data_length(reply);
            for (int i = 0; i < len; ++i)
                h = (h ^ data[i]) * 1099511628211ull;
            free(reply);
        }
        if (!ok)
            return std::nullopt;
        return h;
    }

    Rect clipped(const Rect& r) const
    {
        Rect c = r;
        if (c.x < 0) { c.w += c.x; c.x = 0; }
        if (c.y < 0) { c.h += c.y; c.y = 0; }
        c.w = std::min(c.w, static_cast<int>(m_screen->width_in_pixels) - c.x);
        c.h = std::min(c.h, static_cast<int>(m_screen->height_in_pixels) - c.y);
        return c;
    }

    xcb_connection_t* m_c;
    xcb_screen_t* m_screen;
    xcb_window_t m_root;
};

long readVmHwmKib(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE* f = fopen(path.c_str(), "r");
    if (!f)
        return -1;
    char line[256];
    long kib = -1;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, "VmHWM:", 6) == 0)
            kib = strtol(line + 6, nullptr, 10);
    fclose(f);
    return kib;
}

int usage()
{
    fprintf(stderr, "usage: tavelin_startup_probe [--settle-ms N] [--timeout-ms N] [--log FILE] -- PROGRAM [ARGS...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int settleMs = 300;
    int timeoutMs = 15000;
    const char* logPath = "/dev/null";
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") { ++i; break; }
        if (i + 1 >= argc)
            return usage();
        if (a == "--settle-ms") settleMs = atoi(argv[++i]);
        else if (a == "--timeout-ms") timeoutMs = atoi(argv[++i]);
        else if (a == "--log") logPath = argv[++i];
        else return usage();
    }
    if (i >= argc)
        return usage();
    char** program = argv + i;

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "tavelin_startup_probe: cannot open the display\n");
        return 2;
    }
    Probe probe(c);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, probe.m_root, XCB_CW_EVENT_MASK, &mask);
    // Round trip: the selection is in force before the program starts.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    const int xfd = xcb_get_file_descriptor(c);
    fcntl(xfd, F_SETFD, FD_CLOEXEC);

    const double t0 = nowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        perror("fork");
        return 2;
    }
    if (pid == 0) {
        const int out = open(logPath, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        execvp(program[0], program);
        _exit(127);
    }

    // Candidate top-levels by id: their place, and the screen contents under
    // them before they were mapped.
    struct Candidate {
        Rect rect;
        std::optional<std::uint64_t> before;
    };
    std::map<xcb_window_t, Candidate> candidates;
    xcb_window_t target = XCB_NONE;
    Rect targetRect;
    double mappedAt = -1, changedAt = -1;
    int changes = 0;
    std::optional<std::uint64_t> last;
    bool gone = false, exited = false;
    int exitStatus = 0;
    rusage usage{};
    const char* status = "ok";

    for (;;) {
        const double now = nowMs();
        if (now - t0 > timeoutMs) {
            status = mappedAt < 0 ? "timeout-no-window" : changedAt < 0 ? "timeout-no-paint" : "timeout-never-still";
            break;
        }
        if (changedAt >= 0 && (gone || now - changedAt >= settleMs))
            break;
        if (!exited) {
            const pid_t r = wait4(pid, &exitStatus, WNOHANG, &usage);
            if (r == pid) {
                exited = true;
                if (mappedAt < 0 || changedAt < 0) {
                    status = "exited-early";
                    break;
                }
            }
        }

        pollfd pfd{xfd, POLLIN, 0};
        poll(&pfd, 1, target == XCB_NONE ? 20 : PollMs);
        while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) {
            switch (ev->response_type & 0x7f) {
            case XCB_CREATE_NOTIFY: {
                auto* e = reinterpret_cast<xcb_create_notify_event_t*>(ev);
                if (e->parent == probe.m_root && !e->override_redirect && e->width >= MinSide && e->height >= MinSide) {
                    Candidate cand{{e->x, e->y, e->width, e->height}, {}};
                    cand.before = probe.snapshot(cand.rect);
                    candidates[e->window] = cand;
                }
                break;
            }
            case XCB_CONFIGURE_NOTIFY: {
                auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(ev);
                if (auto it = candidates.find(e->window); it != candidates.end())
                    it->second.rect = {e->x, e->y, e->width, e->height};
                if (e->window == target)
                    targetRect = {e->x, e->y, e->width, e->height};
                break;
            }
            case XCB_MAP_NOTIFY: {
                auto* e = reinterpret_cast<xcb_map_notify_event_t*>(ev);
                auto it = candidates.find(e->window);
                if (target == XCB_NONE && it != candidates.end() && it->second.rect.w >= MinSide
                    && it->second.rect.h >= MinSide) {
                    target = e->window;
                    targetRect = it->second.rect;
                    mappedAt = nowMs();
                    last = it->second.before;
                }
                break;
            }
            case XCB_UNMAP_NOTIFY:
            case XCB_DESTROY_NOTIFY: {
                auto* e = reinterpret_cast<xcb_unmap_notify_event_t*>(ev);
                if (e->window == target)
                    gone = true;
                break;
            }
            default:
                break;
            }
            free(ev);
        }
        if (xcb_connection_has_error(c)) {
            status = "display-lost";
            break;
        }
        if (target != XCB_NONE && !gone) {
            const auto h = probe.snapshot(targetRect);
            if (h && h != last) {
                last = h;
                changedAt = nowMs();
                ++changes;
            }
        }
    }

    long vmhwm = -1;
    if (!exited) {
        vmhwm = readVmHwmKib(pid);
        kill(pid, SIGTERM);
        const double killAt = nowMs();
        while (wait4(pid, &exitStatus, WNOHANG, &usage) == 0) {
            if (nowMs() - killAt > 2000) {
                kill(pid, SIGKILL);
                wait4(pid, &exitStatus, 0, &usage);
                break;
            }
            usleep(2000);
        }
    }
    // CPU time of the whole life of the program, which after start-up sat
    // idle: less sensitive to a busy machine than the wall-clock figures.
    const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                       + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    printf("status=%s mapped_ms=%.1f painted_ms=%.1f changes=%d cpu_ms=%.1f vmhwm_kib=%ld maxrss_kib=%ld\n",
           status, mappedAt < 0 ? -1.0 : mappedAt - t0, changedAt < 0 ? -1.0 : changedAt - t0, changes, cpuMs,
           vmhwm, static_cast<long>(usage.ru_maxrss));
    xcb_disconnect(c);
    return strcmp(status, "ok") == 0 ? 0 : 1;
}
