#pragma once

namespace engine {
class Application;
}

// Starts the game when the Java renderer reports its GL surface.
class ApplicationLauncher {
public:
    // The first surface sizes the view, creates the application object and runs it. A later
    // surface means the graphics context was lost and made again: programs and textures are
    // reloaded and "event_come_to_foreground" is posted.
    static void onSurfaceCreated(int width, int height);

    // Whether the application object has been started.
    static bool isStarted();

private:
    // The game's application object (the front end's App), owned by the launcher. Null
    // until the front end provides one: the launcher then only sizes the view.
    static engine::Application* createApplication();
};
