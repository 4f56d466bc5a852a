/*
 * Runs programs on a private X server and lets a test watch and drive them. start() brings up the
 * server, then the connection to it, then the window manager, and the other display calls need all
 * three. Child processes go through one spawn helper, and launch() records their ids so that the
 * destructor can stop them. Windows are observed by reading properties in polling loops, with
 * seconds counted as the sum of the sleeps, so a real wait can run somewhat longer than asked.
 * Keys are sent by running a helper program, and pictures are read from the root window.
 */
#include "tests/desktop/fullscreen/XSession.h"

#include "engine/render/Image.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace desktoptest {

namespace {

constexpr double kPoll = 0.05;

// Walks the colon-separated folders, treating the end of the string as a last separator so that
// the final folder is tried too. With "/usr/bin:/bin", start goes 0, 9, 14, and 14 is past the
// size of 13, which ends the loop.
bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// The environment of this process with `extra` entries put over it.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra)
{
    std::vector<std::string> merged;
    auto overridden = [&extra](const std::string& entry) {
        // The name keeps its '=', so an extra "DISPLAY=:5" replaces "DISPLAY=:0" but leaves an
        // entry such as "DISPLAY_MODE=1" alone.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        for (const std::string& e : extra)
            if (e.compare(0, name.size(), name) == 0) return true;
        return false;
    };
    for (char** entry = environ; entry && *entry; ++entry)
        if (!overridden(*entry)) merged.emplace_back(*entry);
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

// Returns the child's id, or -1 when it could not be started. The pointer arrays borrow the
// strings of both arguments, which therefore have to stay alive and unchanged during the call. The
// program is looked up on PATH, and the child inherits this process's open descriptors, which
// startServer() relies on for its pipe.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // Both arrays must end in a null pointer, as that is how their length is found.
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

// The window's CARDINAL or ATOM list property.
std::vector<unsigned long> longsProperty(Display* display, Window window, const char* name, Atom type)
{
    std::vector<unsigned long> values;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, name, False);
    // The length of 1024 counts 32-bit units, so at most 1024 values come back. A missing
    // property, one of another type or a vanished window gives an empty list, which callers read
    // as "not there yet".
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count,
                           &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands out format 32 data as an array of C longs, even where a long has 64 bits, so
        // reading it as 32-bit integers would split the values.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return values;
}

// Xlib's default handler ends the process on an error. With this one in place, a request on a
// window that has just closed merely fails, and the caller sees it in the return value.
int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0; // windows come and go while they are looked at
}

} // namespace

void pause(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool Picture::savePng(const std::string& path) const
{
    // The image is built from four bytes a pixel, so each RGB triple is widened with an opaque
    // alpha. rgb must hold width * height * 3 bytes.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
        std::memcpy(&rgba[i * 4], &rgb[i * 3], 3);
        rgba[i * 4 + 3] = 255;
    }
    engine::Image image;
    return image.initWithRawData(rgba.data(), width, height, false) && image.saveToPNG(path);
}

std::string XSession::missingPrograms()
{
    std::string missing;
    for (const char* program : {"Xvfb", "openbox", "xdotool"})
        if (!onPath(program)) missing += std::string(missing.empty() ? "" : ", ") + program;
    return missing;
}

// The order matters: the programs go first, while their display still exists. The connection is
// closed before the server is stopped, because Xlib ends the process when it finds its server
// gone. Ids still at -1 are passed over by terminate(), so a session that started only partly is
// taken down the same way.
XSession::~XSession()
{
    for (pid_t pid : mPrograms)
        terminate(pid);
    if (mDisplay) XCloseDisplay(mDisplay);
    terminate(mWindowManager);
    terminate(mServer);
}

// Starts Xvfb on a screen of the given form; its display number, empty when it did not start.
std::string XSession::startServer(const std::string& screen)
{
    int ready[2];
    if (pipe(ready) != 0) return "";
    // The server writes its chosen display number and a newline to the inherited write end of the
    // pipe. With -noreset it keeps its state when the last client disconnects.
    mServer = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", screen, "-nolisten",
                     "tcp", "-noreset"},
                    mergedEnvironment({}));
    // Our copy of the write end has to be closed, or a server that exits early would not show as
    // end of file and the read loop would sit out its timeout.
    close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    // The ten seconds apply to each byte, not to the whole number. A timeout, end of file or
    // newline ends the loop.
    while (mServer > 0 && poll(&wait, 1, 10000) == 1) {
        char c = 0;
        if (read(ready[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(ready[0]);
    return number;
}

// Xvfb picks a free display number itself; two servers starting at the same moment can still
// reach for the same one, and the later one gives up: it is started again.
bool XSession::start(int width, int height, std::string& error)
{
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string number;
    for (int attempt = 0; attempt < 3 && number.empty(); ++attempt) {
        // The failed server is stopped and reaped before its id is overwritten. The pauses grow,
        // 0.2 s and then 0.4 s, so that competing starts drift apart.
        if (attempt > 0) {
            terminate(mServer);
            mServer = -1;
            pause(0.2 * attempt);
        }
        number = startServer(screen);
    }
    if (number.empty()) {
        error = "Xvfb did not start";
        return false;
    }
    mDisplayName = ":" + number;
    // The handler is process-wide, so it also covers other X connections of this process.
    XSetErrorHandler(&ignoreXErrors);
    mDisplay = XOpenDisplay(mDisplayName.c_str());
    if (!mDisplay) {
        error = "no connection to Xvfb on " + mDisplayName;
        return false;
    }
    mWindowManager = spawn({"openbox", "--sm-disable"}, mergedEnvironment({"DISPLAY=" + mDisplayName}));
    if (mWindowManager <= 0 || !waitForWindowManager(10.0)) {
        error = "openbox did not come up on " + mDisplayName;
        return false;
    }
    return true;
}

bool XSession::waitForWindowManager(double seconds)
{
    const Window root = DefaultRootWindow(mDisplay);
    for (double waited = 0.0; waited < seconds; waited += kPoll) {
        // A window manager following the EWMH convention sets this property on the root window, so
        // its presence shows that one is running.
        if (!longsProperty(mDisplay, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty()) return true;
        pause(kPoll);
    }
    return false;
}

pid_t XSession::launch(const std::vector<std::string>& args, const std::vector<std::string>& environment)
{
    std::vector<std::string> extra = environment;
    // The window manager and the launched programs get the same DISPLAY, so the tests do not touch
    // the desktop they are started from.
    extra.push_back("DISPLAY=" + mDisplayName);
    const pid_t pid = spawn(args, mergedEnvironment(extra));
    if (pid > 0) mPrograms.push_back(pid);
    return pid;
}

// Polls every 0.01 s without blocking. A normal exit gives the program's own status, and death by
// a signal gives 128 plus its number as shells do, so SIGTERM (15) gives 143.
int XSession::waitForExit(pid_t pid, double seconds)
{
    for (double waited = 0.0; waited < seconds; waited += kPoll / 5) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // Once reaped, the id may be given to another process, so it must leave the list
            // before the destructor signals what is in it.
            for (auto it = mPrograms.begin(); it != mPrograms.end(); ++it)
                if (*it == pid) {
                    mPrograms.erase(it);
                    break;
                }
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        pause(kPoll / 5);
    }
    terminate(pid);
    return -1;
}

void XSession::terminate(pid_t pid)
{
    // Zero or a negative id would make kill() address a whole group of processes.
    if (pid <= 0) return;
    int status = 0;
    // A program that has already ended is only reaped here, without a signal.
    if (waitpid(pid, &status, WNOHANG) == pid) return;
    kill(pid, SIGTERM);
    // Allows 60 polls of 0.05 s, about three seconds, for an orderly exit. SIGKILL cannot be
    // caught, so the last wait may block.
    for (int i = 0; i < 60; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return;
        pause(kPoll);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

int XSession::requestQuit(pid_t pid, double seconds)
{
    if (pid <= 0) return -1;
    kill(pid, SIGTERM);
    return waitForExit(pid, seconds);
}

Rect XSession::screenRect()
{
    const int screen = DefaultScreen(mDisplay);
    return {0, 0, DisplayWidth(mDisplay, screen), DisplayHeight(mDisplay, screen)};
}

// A window counts when its _NET_WM_PID equals the id and it is viewable, meaning that it and its
// ancestors are mapped. The client list is read afresh on each poll.
unsigned long XSession::waitForWindow(pid_t pid, double seconds)
{
    const Window root = DefaultRootWindow(mDisplay);
    for (double waited = 0.0; waited < seconds; waited += kPoll) {
        for (unsigned long client : longsProperty(mDisplay, root, "_NET_CLIENT_LIST", XA_WINDOW)) {
            const std::vector<unsigned long> owner =
                longsProperty(mDisplay, client, "_NET_WM_PID", XA_CARDINAL);
            XWindowAttributes attributes;
            if (!owner.empty() && owner[0] == static_cast<unsigned long>(pid) &&
                XGetWindowAttributes(mDisplay, client, &attributes) && attributes.map_state == IsViewable)
                return client;
        }
        pause(kPoll);
    }
    return 0;
}

Rect XSession::windowRect(unsigned long window)
{
    Rect rect;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(mDisplay, window, &attributes)) return rect;
    Window child = 0;
    // The window manager may put the window inside a frame, which makes the position in its
    // attributes relative to that frame. Translating its corner (0, 0) to the root gives the place
    // on the screen.
    XTranslateCoordinates(mDisplay, window, DefaultRootWindow(mDisplay), 0, 0, &rect.x, &rect.y, &child);
    rect.width = attributes.width;
    rect.height = attributes.height;
    return rect;
}

bool XSession::isFullscreen(unsigned long window)
{
    const Atom fullscreen = XInternAtom(mDisplay, "_NET_WM_STATE_FULLSCREEN", False);
    for (unsigned long state : longsProperty(mDisplay, window, "_NET_WM_STATE", XA_ATOM))
        if (state == fullscreen) return true;
    return false;
}

// The state property and the geometry can change at different moments, so both must agree with the
// wanted state. A window that fills the screen without the fullscreen state satisfies neither
// wish.
bool XSession::waitForFullscreen(unsigned long window, bool fullscreen, double seconds)
{
    const int screenWidth = DisplayWidth(mDisplay, DefaultScreen(mDisplay));
    const int screenHeight = DisplayHeight(mDisplay, DefaultScreen(mDisplay));
    Rect last;
    int steady = 0;
    for (double waited = 0.0; waited < seconds; waited += kPoll) {
        const Rect now = windowRect(window);
        const bool covers =
            now.x == 0 && now.y == 0 && now.width == screenWidth && now.height == screenHeight;
        const bool same =
            now.x == last.x && now.y == last.y && now.width == last.width && now.height == last.height;
        // Counts readings equal to the one before. Reaching 4 takes five equal readings in a row,
        // about 0.2 s without movement, which keeps a resize in progress from passing.
        steady = same ? steady + 1 : 0;
        last = now;
        if (isFullscreen(window) == fullscreen && covers == fullscreen && steady >= 4) return true;
        pause(kPoll);
    }
    return false;
}

bool XSession::sendKey(unsigned long window, const std::string& key)
{
    const std::string id = std::to_string(window);
    // The key press names no window and goes to whichever has the focus, so activation must have
    // finished first; --sync makes xdotool wait for it.
    const pid_t focus = launch({"xdotool", "windowactivate", "--sync", id});
    if (focus <= 0 || waitForExit(focus, 10.0) != 0) return false;
    const pid_t press = launch({"xdotool", "key", "--clearmodifiers", key});
    return press > 0 && waitForExit(press, 10.0) == 0;
}

Picture XSession::captureScreen()
{
    Picture picture;
    const Window root = DefaultRootWindow(mDisplay);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(mDisplay, root, &attributes)) return picture;
    XImage* image = XGetImage(mDisplay, root, 0, 0, static_cast<unsigned int>(attributes.width),
                              static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return picture;
    picture.width = attributes.width;
    picture.height = attributes.height;
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    // Moves the mask down to bit 0 and scales the value to 0..255. For mask 0xff0000 the shift is
    // 16; for a five-bit channel, 31 becomes 255 and 16 becomes 131. An empty mask gives 0.
    auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<unsigned char>(mask ? ((pixel >> shift) & mask) * 255 / mask : 0);
    };
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            unsigned char* out = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
            out[0] = channel(pixel, image->red_mask);
            out[1] = channel(pixel, image->green_mask);
            out[2] = channel(pixel, image->blue_mask);
        }
    XDestroyImage(image);
    return picture;
}

} // namespace desktoptest
