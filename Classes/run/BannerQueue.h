#pragma once

#include "Classes/progress/GameMission.h"

#include <cstddef>
#include <deque>
#include <optional>

// The run's event banners (the daily word, a completed mission, the antibiotics) drop in at
// the same place at the top of the HUD, so they take turns: one shows at a time and the others
// wait in the order they came, none lost. The word banner waits at most once: it shows the
// word as it stands when its turn comes.
class BannerQueue {
public:
    enum Kind { eWordBanner, eMissionBanner, eAntibioticsBanner };
    struct Banner {
        Kind kind;
        GameMission mission{}; // the mission banner's
    };

    // True when `banner` is to show now (none was showing; it is showing from now on);
    // otherwise it waits its turn.
    bool request(const Banner& banner);
    // The banner on screen has gone: the next one, showing from now on, or none.
    std::optional<Banner> showNext();
    // Forgets the banners waiting and the one showing.
    void clear();

    bool isShowing() const { return mShowing.has_value(); }
    bool isShowing(Kind kind) const { return mShowing && mShowing->kind == kind; }
    std::size_t waiting() const { return mWaiting.size(); }

private:
    std::optional<Banner> mShowing;
    std::deque<Banner> mWaiting;
};
