#pragma once

#include "engine/scene/Node.h"

class FlappyScene;
class ScoreScreenLayout;

namespace engine {
class Sprite;
}

// The flappy game's score screen, laid out in an 800-wide space of the given height: the
// total score on its title, the distance, coins, animals and bonus on four stripes, the share,
// store and replay buttons under them, more coins at the top right and back at the top left,
// the buttons fading in after 1.5 s. A new high score drops its badge in and bursts stars.
class FlappyScoreScreen : public engine::Node {
public:
    struct Figures {
        int totalScore = 0;
        int distance = 0;
        int coins = 0;
        int animalsSaved = 0;
        int bonus = 0;
        bool newHighScore = false;
    };

    static constexpr float kMenuDelay = 1.5f;
    static constexpr float kMenuFadeTime = 1.f;
    static constexpr float kBurstDelay = 0.95f;

    static FlappyScoreScreen* create(FlappyScene* game, const Figures& figures, float height);

    bool init(FlappyScene* game, const Figures& figures, float height);
    const Figures& getFigures() const { return mFigures; }
    engine::Node* getButtons() const { return mButtons; }
    engine::Sprite* getHighScoreBadge() const { return mBadge; }

private:
    // The badge's arrival: the burst joins the badge's parent and the game plays its sound.
    void burstStars(float dt);
    float addStripes(float titleBottom);
    void addButtons(float stripesHeight);
    void addHighScoreBadge(const ScoreScreenLayout& layout);

    FlappyScene* mGame = nullptr; // not retained: the game holds the screen
    Figures mFigures;
    float mHeight = 0.f;
    engine::Node* mButtons = nullptr;
    engine::Sprite* mBadge = nullptr;
    engine::Vec2 mBadgeLanding;
};
