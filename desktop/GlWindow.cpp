/*
 * Opens one SDL window with one GL context and keeps the two in step. open tries OpenGL ES 2.0 and
 * then desktop GL 2.1, and the kind that worked stays in mOpenGlEs, so that recreateContext asks
 * for the same one. The size and position queries give zeros while there is no window. The
 * windowed placement is captured just before the switch to fullscreen and handed back by
 * windowedPlacement until the switch back.
 */
#include "desktop/GlWindow.h"

#include "engine/base/Log.h"

namespace desktop {

namespace {
void* lookUpGl(const char* symbol)
{
    return SDL_GL_GetProcAddress(symbol);
}

void requestContext(bool openGlEs)
{
    // SDL keeps attributes between calls, so a second try would otherwise start with what the
    // first one set.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (openGlEs) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    }
}
} // namespace

GlWindow::~GlWindow()
{
    close();
}

engine::GlProcLoader GlWindow::procLoader()
{
    return &lookUpGl;
}

bool GlWindow::open(const Options& options)
{
    close();
    mWantVsync = options.vsync;
    // Forgets the placement of an earlier window, so that one opened in fullscreen does not report
    // it.
    mWindowedWidth = mWindowedHeight = 0;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The window's pixel format follows the requested context on some drivers, so each kind
    // of context gets a window of its own.
    for (bool openGlEs : {true, false}) {
        if (openGlEs && options.desktopGl) continue;
        requestContext(openGlEs);
        mWindow = SDL_CreateWindow(options.title.c_str(), options.x, options.y, options.width, options.height,
                                   flags);
        if (!mWindow) {
            engine::logError("GlWindow: no window (%s)", SDL_GetError());
            continue;
        }
        // createContext picks the kind of context by this field, so it is set before the call.
        mOpenGlEs = openGlEs;
        if (createContext()) {
            mFullscreen = options.fullscreen;
            return true;
        }
        // The next try makes its own window, and after the last one the null pointer leaves the
        // object closed.
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
    }
    engine::logError("GlWindow: neither an OpenGL ES 2.0 nor an OpenGL 2.1 context is available");
    return false;
}

bool GlWindow::createContext()
{
    // recreateContext comes here without passing through the loop in open, so the attributes are
    // set again.
    requestContext(mOpenGlEs);
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext) {
        engine::logWarning("GlWindow: no %s context (%s)", mOpenGlEs ? "OpenGL ES 2.0" : "OpenGL 2.1",
                           SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(mWindow, mContext);
    // The swap interval belongs to the current context: it is set for every new one, and only
    // after that context has been made current.
    mVsync = false;
    if (mWantVsync) {
        // Adaptive vsync first, plain vsync otherwise; the frame loop paces by time either way.
        mVsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return true;
}

void GlWindow::destroyContext()
{
    if (!mContext) return;
    // Released first, so that the context is not current on this thread when it is deleted.
    SDL_GL_MakeCurrent(mWindow, nullptr);
    SDL_GL_DeleteContext(mContext);
    mContext = nullptr;
}

bool GlWindow::recreateContext()
{
    if (!mWindow) return false;
    destroyContext();
    return createContext();
}

void GlWindow::close()
{
    // The context goes first, because releasing it still needs the window.
    destroyContext();
    if (mWindow) {
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
    }
}

void GlWindow::swap()
{
    if (mWindow) SDL_GL_SwapWindow(mWindow);
}

void GlWindow::drawableSize(int& width, int& height) const
{
    width = height = 0;
    if (mWindow) SDL_GL_GetDrawableSize(mWindow, &width, &height);
}

void GlWindow::windowSize(int& width, int& height) const
{
    width = height = 0;
    if (mWindow) SDL_GetWindowSize(mWindow, &width, &height);
}

void GlWindow::windowPosition(int& x, int& y) const
{
    x = y = 0;
    if (mWindow) SDL_GetWindowPosition(mWindow, &x, &y);
}

void GlWindow::currentPlacement(int& x, int& y, int& width, int& height) const
{
    windowPosition(x, y);
    windowSize(width, height);
    int top = 0, left = 0;
    // Taking off the borders moves the point from the inside to the frame: (100, 130) with a left
    // border of 4 and a top border of 30 becomes (96, 100). When SDL cannot tell the borders, the
    // position stays as it is.
    if (mWindow && SDL_GetWindowBordersSize(mWindow, &top, &left, nullptr, nullptr) == 0) {
        x -= left;
        y -= top;
    }
}

void GlWindow::windowedPlacement(int& x, int& y, int& width, int& height) const
{
    if (!mFullscreen) {
        currentPlacement(x, y, width, height);
        return;
    }
    x = mWindowedX;
    y = mWindowedY;
    width = mWindowedWidth;
    height = mWindowedHeight;
}

void GlWindow::setFullscreen(bool fullscreen)
{
    if (!mWindow || fullscreen == mFullscreen) return;
    // Has to happen before the switch, as SDL would afterwards report the fullscreen geometry.
    if (fullscreen) currentPlacement(mWindowedX, mWindowedY, mWindowedWidth, mWindowedHeight);
    // mFullscreen follows only a switch that worked. After a failed one, windowedPlacement keeps
    // reading from the same source as before.
    if (SDL_SetWindowFullscreen(mWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        mFullscreen = fullscreen;
    else
        engine::logWarning("GlWindow: fullscreen switch failed (%s)", SDL_GetError());
}

} // namespace desktop
