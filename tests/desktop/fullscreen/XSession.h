#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace desktoptest {

// A picture taken of the X screen, 8-bit RGB rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* at(int x, int y) const
    {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
    bool savePng(const std::string& path) const;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A throw-away X display: Xvfb on a free display number with a window manager on it, and the
// programs started on it. Everything started is stopped (by its process id) when the session
// ends.
class XSession {
public:
    XSession() = default;
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Why the session cannot run here (a program missing), or empty.
    static std::string missingPrograms();

    // Starts the server with one screen of the size given and the window manager; false with
    // `error` set when either does not come up.
    bool start(int width, int height, std::string& error);
    const std::string& displayName() const { return mDisplayName; }

    // Starts a program on the display with extra environment entries ("NAME=value"); its id.
    pid_t launch(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
    // Waits for a program started here to end by itself; its exit status, -1 when it did not
    // end in `seconds` (it is then killed).
    int waitForExit(pid_t pid, double seconds);
    void terminate(pid_t pid);
    // Asks a program to quit as the window manager's close would (SIGTERM, which SDL turns
    // into a quit event); its exit status, -1 when it did not end in `seconds`.
    int requestQuit(pid_t pid, double seconds);

    // The top-level window of a program (by _NET_WM_PID) once it is mapped; 0 when none comes
    // in `seconds`.
    unsigned long waitForWindow(pid_t pid, double seconds);
    // Where a window's inside is on the screen.
    Rect windowRect(unsigned long window);
    // Whether the window manager says the window is fullscreen.
    bool isFullscreen(unsigned long window);
    // Waits until the window's fullscreen state and place settle as `fullscreen`: true then.
    bool waitForFullscreen(unsigned long window, bool fullscreen, double seconds);

    // Types a key (an xdotool key name such as "F11" or "alt+Return") into the focused window.
    bool sendKey(unsigned long window, const std::string& key);
    Picture captureScreen();
    Rect screenRect();

private:
    std::string startServer(const std::string& screen);
    bool waitForWindowManager(double seconds);

    Display* mDisplay = nullptr;
    std::string mDisplayName;
    pid_t mServer = -1;
    pid_t mWindowManager = -1;
    std::vector<pid_t> mPrograms;
};

// Sleeps for a little while (a wait for the program under test, not a measurement).
void pause(double seconds);

} // namespace desktoptest
