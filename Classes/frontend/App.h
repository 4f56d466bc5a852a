#pragma once

#include "engine/platform/Application.h"

// The game's application object: what the engine starts. It seeds the random generator, sets
// the frame interval and runs the splash screen; going to the background stops the frame loop
// and the sounds, coming back starts them again.
class App : public engine::Application {
public:
    App() = default;
    // Ends the audio engine.
    ~App() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // After the graphics context was lost and made again: every shader program and texture is
    // uploaded again, then "event_come_to_foreground" is posted once so the nodes drawing with
    // their own programs rebuild them. Returns how many programs and textures failed.
    static int restoreGraphicsContext();
};
