#pragma once

#include "engine/render/gles/GlFunctions.h"

#include <SDL.h>

#include <string>

namespace desktop {

// The SDL window with its GL context: OpenGL ES 2.0 when the driver offers it, else desktop
// GL 2.1 (the renderer runs the same shaders on both). Sizes are window units for the
// window and pixels for the drawable; on high-DPI screens the drawable is larger.
class GlWindow {
public:
    struct Options {
        std::string title = "Hoplark";
        int width = 1280;
        int height = 720;
        int x = SDL_WINDOWPOS_CENTERED;
        int y = SDL_WINDOWPOS_CENTERED;
        bool resizable = true;
        bool hidden = false;
        bool fullscreen = false;
        bool vsync = true;
        // Skip OpenGL ES and ask for desktop GL 2.1 straight away (to test that path).
        bool desktopGl = false;
    };

    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // SDL's video subsystem must be initialised. False (with a log line) when neither kind of
    // context can be made.
    bool open(const Options& options);
    void close();
    bool isOpen() const { return mContext != nullptr; }

    // Destroys the context and makes a new one of the same kind (a lost context, on purpose).
    bool recreateContext();
    void destroyContext();

    void swap();
    void drawableSize(int& width, int& height) const;
    void windowSize(int& width, int& height) const;
    void windowPosition(int& x, int& y) const;
    // Where the window is when not fullscreen (the place it had before going fullscreen while
    // it is), as a window opened at that place would be: the top-left corner of its frame
    // (window managers place the frame, not the inside, where they are asked), and the size
    // of its inside.
    void windowedPlacement(int& x, int& y, int& width, int& height) const;
    void setFullscreen(bool fullscreen);
    void toggleFullscreen() { setFullscreen(!mFullscreen); }
    bool isFullscreen() const { return mFullscreen; }
    bool isOpenGlEs() const { return mOpenGlEs; }
    // Whether swapping waits for the display (the frame loop then paces itself less).
    bool hasVsync() const { return mVsync; }
    SDL_Window* sdlWindow() const { return mWindow; }
    Uint32 windowId() const { return mWindow ? SDL_GetWindowID(mWindow) : 0; }

    // Looks GL entry points up in the current context's library.
    static engine::GlProcLoader procLoader();

private:
    bool createContext();
    void currentPlacement(int& x, int& y, int& width, int& height) const;

    SDL_Window* mWindow = nullptr;
    SDL_GLContext mContext = nullptr;
    bool mOpenGlEs = true;
    bool mFullscreen = false;
    // The windowed placement kept while fullscreen; width 0 when the window started fullscreen.
    int mWindowedX = 0, mWindowedY = 0, mWindowedWidth = 0, mWindowedHeight = 0;
    bool mVsync = false;
    bool mWantVsync = true;
};

} // namespace desktop
