#pragma once

#include "Classes/frontend/InfoScreen.h"

#include <string>
#include <vector>

class ClipNode;

namespace engine {
class Node;
class Scene;
} // namespace engine

// The makers' logo, three portraits of the game's own characters with their titles, and the
// credits: what the game is built with, under "Music and Sounds" and "Special Thanks",
// scrolling up through a clipped window without end (30 s a pass, starting 3.5 s in).
class AboutScene : public InfoScreen {
public:
    static constexpr float kScrollDelay = 3.5f;
    static constexpr float kScrollDuration = 30.f;

    static engine::Scene* scene();
    static AboutScene* create();
    bool init();

    // The credits text, one line per line break.
    static const std::vector<std::string>& creditsLines();

    void startScroll(float dt);
    void endScroll();

    engine::Node* getCreditsNode() const { return mCreditsNode; }
    ClipNode* getCreditsClip() const { return mCreditsClip; }
    float getCreditsHeight() const { return mCreditsHeight; }

private:
    void addLogo();
    void addPortraits();
    void addCreditsLines();

    ClipNode* mCreditsClip = nullptr;
    engine::Node* mCreditsNode = nullptr;
    float mCreditsHeight = 0.f;
};
