#pragma once

class GameApi;

// When the screens around a run request a full-screen ad, and when the main menu offers the
// rating or the Facebook prompt instead. Each prompt is offered once: its stored flag is
// cleared when it is chosen.
class AdPacing {
public:
    enum MenuPrompt {
        eMenuPromptNone = 0,     // no dialog; an ad may have been requested
        eMenuPromptRate = 1,     // the "Rate" dialog
        eMenuPromptFacebook = 2, // the "Facebook" dialog
    };

    // The end-of-run menu enables its back key: a player who never bought a coin pack gets
    // an ad about every other time (lrand48() even).
    static void onEndOfRunMenu(GameApi& api);
    // The main menu has come on screen, its music set up. At start-up, an ad once the player
    // has finished two runs and bought nothing. On return from a run: the rating prompt after
    // ten finished runs, else the Facebook prompt while Facebook is off, else an ad for a
    // player who spends little (GameApi::showFullScreenAdSmart).
    static MenuPrompt onMainMenuShown(GameApi& api, bool returnFromRun);
};
