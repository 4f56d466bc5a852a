// The run's own choice of the power-up button, the toggle's cycle and the effects' times.

#include "Classes/run/PowerUpChooser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

namespace {

PowerUpChooser::Situation situation(std::map<GamePowerUp, int> stock, int obstacles, int coins,
                                    GamePowerUp current = ePowerUpNone)
{
    PowerUpChooser::Situation s;
    s.owned = [stock](GamePowerUp p) {
        auto it = stock.find(p);
        return it == stock.end() ? 0 : it->second;
    };
    s.obstacles = obstacles;
    s.coins = coins;
    s.current = current;
    return s;
}

// How often each power-up comes out of many choices under a seeded lrand48.
std::map<GamePowerUp, int> tally(const PowerUpChooser::Situation& s, int draws = 4000)
{
    srand48(1234);
    std::map<GamePowerUp, int> shown;
    for (int i = 0; i < draws; ++i)
        ++shown[PowerUpChooser::choose(s, [] { return lrand48(); })];
    return shown;
}

} // namespace

TEST(PowerUpChooserTest, ManyObstaclesAheadPutTheOwnedBombForwardSevenTimesInTen)
{
    const auto shown = tally(situation({{ePowerUpBomb, 2}, {ePowerUpBoost, 3}}, 16, 0));
    EXPECT_GE(shown.at(ePowerUpBomb), 4000 * 70 / 100);
}

TEST(PowerUpChooserTest, ManyCoinsAheadPutTheOwnedMagnetForward)
{
    const auto shown = tally(situation({{ePowerUpMagnet, 1}, {ePowerUpShield, 5}}, 0, 21));
    EXPECT_GE(shown.at(ePowerUpMagnet), 4000 * 70 / 100);
}

// Few obstacles or coins: the bomb and the magnet are not worth showing; the fallback shows
// the bull or the shield in their place.
TEST(PowerUpChooserTest, UselessBombOrMagnetGiveWayToTheBullOrTheShield)
{
    const auto bombs = tally(situation({{ePowerUpBomb, 5}}, 2, 30));
    EXPECT_EQ(bombs.count(ePowerUpBomb), 0u);
    EXPECT_GT(bombs.at(ePowerUpBull), 0);
    const auto magnets = tally(situation({{ePowerUpMagnet, 5}}, 30, 3));
    EXPECT_GT(magnets.at(ePowerUpShield), 0);
}

TEST(PowerUpChooserTest, WithNothingOwnedAButtonIsStillShownAndNeverTheUdderPower)
{
    const auto shown = tally(situation({{ePowerUpNipples, 9}}, 8, 12));
    EXPECT_EQ(shown.count(ePowerUpNone), 0u);
    EXPECT_EQ(shown.count(ePowerUpNipples), 0u);
    std::set<GamePowerUp> kinds;
    for (const auto& [p, n] : shown)
        kinds.insert(p);
    EXPECT_EQ(kinds, (std::set<GamePowerUp>{ePowerUpBoost, ePowerUpBomb, ePowerUpMagnet, ePowerUpBull,
                                            ePowerUpShield}));
}

// An owned pick equal to the shown one moves on to the next owned one.
TEST(PowerUpChooserTest, TheOwnedPickAvoidsTheOneShown)
{
    // Seven in ten, then index 0 (the boost, shown) moves on to the shield.
    long draws[] = {0, 0};
    int next = 0;
    const GamePowerUp pick =
        PowerUpChooser::choose(situation({{ePowerUpBoost, 1}, {ePowerUpShield, 1}}, 0, 0, ePowerUpBoost),
                               [&] { return draws[next++ % 2]; });
    EXPECT_EQ(pick, ePowerUpShield);
}

TEST(PowerUpChooserTest, ToggleCyclesThroughTheSixFromNoneToTheBull)
{
    const std::pair<GamePowerUp, GamePowerUp> cycle[] = {
        {ePowerUpBoost, ePowerUpNipples}, {ePowerUpNipples, ePowerUpBomb}, {ePowerUpBomb, ePowerUpMagnet},
        {ePowerUpMagnet, ePowerUpShield}, {ePowerUpShield, ePowerUpBull},  {ePowerUpBull, ePowerUpBoost},
        {ePowerUpNone, ePowerUpBull},
    };
    for (const auto& [from, to] : cycle)
        EXPECT_EQ(PowerUpChooser::nextInCycle(from), to) << from;
}

// Every upgrade level lengthens its effect: the level counts as tenths, not as whole tens.
TEST(PowerUpTimesTest, UpgradesLengthenEachEffectLevelByLevel)
{
    struct Case {
        int level;
        float boost, magnet, shield, clearance;
    };
    const Case cases[] = {
        {0, 5.f, 5.f, 5.f, 200.f},
        {1, 7.f, 8.f, 8.f, 430.f},
        {5, 15.f, 20.f, 20.f, 1350.f},
        {10, 25.f, 35.f, 35.f, 2500.f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(PowerUpTimes::boost(c.level), c.boost) << c.level;
        EXPECT_FLOAT_EQ(PowerUpTimes::magnet(c.level), c.magnet) << c.level;
        EXPECT_FLOAT_EQ(PowerUpTimes::shield(c.level), c.shield) << c.level;
        EXPECT_FLOAT_EQ(PowerUpTimes::bombClearance(c.level), c.clearance) << c.level;
    }
    EXPECT_NEAR(PowerUpTimes::bomb(200.f, 320.f), 0.4375f, 1e-6f);
    EXPECT_FLOAT_EQ(PowerUpTimes::bomb(200.f, 0.f), 5.f);
}

TEST(GamePowerUpTest, IconsAndGoods)
{
    EXPECT_STREQ(powerUpToFrameName(ePowerUpBull), "bull.png");
    EXPECT_STREQ(powerUpToFrameName(ePowerUpSaveMe), "star.png");
    EXPECT_STREQ(powerUpToFrameName(static_cast<GamePowerUp>(42)), "boost.png");
    EXPECT_EQ(virtualGoodFromPowerUp(ePowerUpNipples), eItemNipples);
    EXPECT_EQ(virtualGoodFromPowerUp(ePowerUpAntibiotics), eItemAntibiotics);
    EXPECT_EQ(virtualGoodFromPowerUp(ePowerUpNone), eItemBoost);
}
