/*
 * Decides by name which atlas a frame belongs to. A lookup walks the table from the top, and the
 * first matching row gives either one fixed atlas or a set of interchangeable ones; a name without
 * a row falls back to TexturesItems. For interchangeable sets the caller also asks for the
 * animation group, so that the frames of one animation can be kept in one texture. The atlas names
 * appear in the sets, in the table and in allAtlasNames, and the three must agree.
 */
#include "tools/assetgen/AtlasPlacement.h"

#include <cctype>

namespace assetgen {
namespace {

// Order matters: when loads are equal, placeFrames picks the atlas listed first. Each name must
// also be in allAtlasNames, since generateAtlases packs just the atlases listed there and frames
// put under another name would not be written.
const std::vector<std::string> kPlayerAtlases = {"TexturesPlayer1", "TexturesPlayer2"};
// The table also pins some frames directly to TexturesMenu3. Their area counts before the
// spreading starts, so the shared menu frames lean towards the other two until the loads even out.
const std::vector<std::string> kMenuAtlases = {"TexturesMenu1", "TexturesMenu2", "TexturesMenu3"};

// One row of the table. Because the first match decides, a specific name must stand above a prefix
// that also covers it: "cloud_blur.png" goes to TexturesBackgrounds only because its row comes
// before "cloud_*", which sends the other matching names to TexturesStore.
struct PlacementRule {
    // The star has a meaning only as the last character; anywhere else it is compared literally.
    // Matching is case-sensitive.
    const char* pattern; // a frame name, or a name prefix ending in '*'
    // The two set names are compared as whole strings in atlasTargetFor, not as patterns. Any
    // other value is taken as a literal atlas name, so it must be spelled as in allAtlasNames.
    const char* atlas;   // an atlas name, or "Player*" / "Menu*" for the interchangeable sets
    // A note for readers of the table on where the frame is drawn; the lookup goes by the other
    // two fields. Keep it current, as it explains why a frame must stay in its atlas.
    const char* why;
};

// The placement table. The first rule that matches decides.
const PlacementRule kPlacement[] = {
    // Shared by every scene that shows a dialog, a back button or the tractor's smoke.
    {"dialog_box.png", "TexturesCommon", "every dialog and banner (run, menu, store)"},
    {"yes_btn.png", "TexturesCommon", "dialog button (run, menu, store)"},
    {"no_btn.png", "TexturesCommon", "dialog button (run, menu)"},
    {"ok_btn.png", "TexturesCommon", "dialog button (menu, shop)"},
    {"exit_btn.png", "TexturesCommon", "close button of every dialog"},
    {"get_now_btn.png", "TexturesCommon", "dialog button (run, store)"},
    {"back_btn.png", "TexturesCommon", "end of run, store, shop, leaderboard, about"},
    {"shine_effect.png", "TexturesCommon", "letters, level badge, power-up dialog"},
    {"missionlogo.png", "TexturesCommon", "end of run and mission dialogs"},
    {"fire.png", "TexturesCommon", "tractor smoke in the run and on the main menu"},
    {"music.png", "TexturesCommon", "settings dialog"},
    {"sound.png", "TexturesCommon", "settings dialog"},
    {"on.png", "TexturesCommon", "settings dialog"},
    {"off.png", "TexturesCommon", "settings dialog"},

    // Scrolling strips: sprites of the run's background and foreground batches.
    {"ground_*", "TexturesBackgrounds", "ground strips (batch)"},
    {"bush_*", "TexturesBackgrounds", "bush strips (batch)"},
    {"clouds_bg.png", "TexturesBackgrounds", "sky band (batch)"},
    {"cloud_blur.png", "TexturesBackgrounds", "flight clouds (batch)"},

    // Run HUD and end-of-run screens (run and flappy mode only).
    {"btn_arrow.png", "TexturesMenuGame", "HUD"},
    {"pause.png", "TexturesMenuGame", "HUD"},
    {"power_up_bar.png", "TexturesMenuGame", "HUD power-up buttons"},
    {"power_up_counter.png", "TexturesMenuGame", "HUD power-up buttons, save-me"},
    {"toggler.png", "TexturesMenuGame", "HUD"},
    {"coin_icon.png", "TexturesMenuGame", "HUD"},
    {"x.png", "TexturesMenuGame", "HUD"},
    {"m.png", "TexturesMenuGame", "HUD, distance banner"},
    {"0.png", "TexturesMenuGame", "digit counters (batch on the digits' atlas)"},
    {"1.png", "TexturesMenuGame", "digit counters"},
    {"2.png", "TexturesMenuGame", "digit counters"},
    {"3.png", "TexturesMenuGame", "digit counters"},
    {"4.png", "TexturesMenuGame", "digit counters"},
    {"5.png", "TexturesMenuGame", "digit counters"},
    {"6.png", "TexturesMenuGame", "digit counters"},
    {"7.png", "TexturesMenuGame", "digit counters"},
    {"8.png", "TexturesMenuGame", "digit counters"},
    {"9.png", "TexturesMenuGame", "digit counters"},
    {"meter_flach.png", "TexturesMenuGame", "distance banner"},
    {"warning.png", "TexturesMenuGame", "farmer warning"},
    {"marked.png", "TexturesMenuGame", "end-of-run missions"},
    {"badgeholder.png", "TexturesMenuGame", "level-up screen"},
    {"high_score.png", "TexturesMenuGame", "score screen"},
    {"score_title.png", "TexturesMenuGame", "score screen"},
    {"sub_flach.png", "TexturesMenuGame", "score screen"},
    {"share_btn.png", "TexturesMenuGame", "score screen"},
    {"store_btn.png", "TexturesMenuGame", "score screen"},
    {"replay_btn.png", "TexturesMenuGame", "score screen"},
    {"get_more_coins.png", "TexturesMenuGame", "score screen"},
    {"save_me.png", "TexturesMenuGame", "save-me offer"},

    // Characters: sprites of their own nodes; the run keeps both player atlases loaded.
    {"player_*", "Player*", "the cow"},
    {"farmer_drive_*", "Player*", "the farmer on his tractor"},
    {"farmer_attack_*", "Player*", "the farmer's thrust"},
    {"farmer_fly_*", "Player*", "the plane"},
    {"bull_run_*", "Player*", "the bull"},
    {"littlecow_*", "Player*", "animal"},
    {"chicken_*", "Player*", "animal"},
    {"duck_*", "Player*", "animal"},
    {"nibbet_*", "Player*", "animal"},
    {"pig_*", "Player*", "animal"},
    {"sheep_*", "Player*", "animal"},

    // The run's items batch and particle batch; the store and leaderboard rows draw their
    // holders and icons from the same atlas, so icons live here too.
    {"box*", "TexturesItems", "obstacle (batch)"},
    {"wood*", "TexturesItems", "obstacle, lifter plank (batch)"},
    {"hay*", "TexturesItems", "obstacle, gift fragments (batch)"},
    {"stone*", "TexturesItems", "obstacle (batch)"},
    {"cage*", "TexturesItems", "cage (batch)"},
    {"trampoline_*", "TexturesItems", "jumper (batch)"},
    {"jumper_part.png", "TexturesItems", "jumper fragments (particle batch)"},
    {"shelter.png", "TexturesItems", "animals' barn"},
    {"chain*", "TexturesItems", "lifter (batch)"},
    {"windmill_*", "TexturesItems", "windmill"},
    {"coin_spin_*", "TexturesItems", "coins (batch)"},
    {"surprise.png", "TexturesItems", "gift box (batch)"},
    {"shadow.png", "TexturesItems", "shadows"},
    {"dust.png", "TexturesItems", "particles"},
    {"milk.png", "TexturesItems", "particles"},
    {"confeti.png", "TexturesItems", "particles (particle batch)"},
    {"particle_*", "TexturesItems", "boost particles"},
    {"blast.png", "TexturesItems", "bomb and engine explosion"},
    {"shield_cow.png", "TexturesItems", "shield bubble"},
    {"star.png", "TexturesItems", "save-me icon (store rows), star bursts (run)"},
    {"capsule.png", "TexturesItems", "power-up icon"},
    {"boost.png", "TexturesItems", "power-up icon"},
    {"nipples.png", "TexturesItems", "power-up icon"},
    {"bomb.png", "TexturesItems", "power-up icon"},
    {"magnet.png", "TexturesItems", "power-up icon"},
    {"shield.png", "TexturesItems", "power-up icon"},
    {"bull.png", "TexturesItems", "power-up icon"},
    {"double_coin.png", "TexturesItems", "upgrade icon"},
    {"wings.png", "TexturesItems", "upgrade icon"},
    {"coin_pack_*", "TexturesItems", "coin-pack icons"},
    {"powerup_holder.png", "TexturesItems", "store and leaderboard rows (holders' batch)"},
    {"cow_avatar.png", "TexturesItems", "friend markers (run), leaderboard placeholders"},
    {"avatar_border.png", "TexturesItems", "friend markers (run), leaderboard pictures"},

    // Main menu; the loading screen loads only Menu3, which holds its background.
    {"bg_store_flipped.png", "TexturesMenu3", "menu and loading background (Menu3 batch)"},
    {"line.png", "TexturesMenu3", "menu rays (Menu3 batch)"},
    {"cow_splash_*", "Menu*", "menu title picture"},
    {"farmer_splash_*", "Menu*", "menu title picture"},
    {"logo.png", "Menu*", "menu"},
    {"play_btn.png", "Menu*", "menu"},
    {"play_flappy_btn.png", "Menu*", "menu"},
    {"upgrades_btn.png", "Menu*", "menu"},
    {"mission.png", "Menu*", "menu"},
    {"settings.png", "Menu*", "menu"},
    {"leader_board.png", "Menu*", "menu"},
    {"menu_btn_bg.png", "Menu*", "menu"},
    {"score_bg.png", "Menu*", "menu"},
    {"highscore.png", "Menu*", "menu"},
    {"level_bg.png", "Menu*", "menu"},
    {"level.png", "Menu*", "menu"},

    // Coin store, coin-pack shop and leaderboard (backgrounds and buttons batch).
    {"bg_store.png", "TexturesStore", "store, shop, leaderboard"},
    {"top_bar.png", "TexturesStore", "store, shop, leaderboard"},
    {"hidder.png", "TexturesStore", "store, shop, leaderboard"},
    {"item_bg.png", "TexturesStore", "row background (batch)"},
    {"buy.png", "TexturesStore", "row button (batch)"},
    {"free.png", "TexturesStore", "row button (batch)"},
    {"challenge.png", "TexturesStore", "leaderboard row button (batch)"},
    {"invite_friends.png", "TexturesStore", "leaderboard row button (batch)"},
    {"shop_logo.png", "TexturesStore", "store"},
    {"coins_logo.png", "TexturesStore", "shop"},
    {"topcow.png", "TexturesStore", "leaderboard"},
    {"tab_*", "TexturesStore", "leaderboard tabs"},
    {"small_coin.png", "TexturesStore", "store prices"},
    {"large_coin.png", "TexturesStore", "coin balance"},
    {"coins_holder_*", "TexturesStore", "coin balance"},
    {"seperator.png", "TexturesStore", "store sections"},
    {"upgrade_progress_*", "TexturesStore", "upgrade levels"},
    {"arrow_purchase.png", "TexturesStore", "highlighted good"},
    {"cloud_*", "TexturesStore", "drifting clouds"},

    {"splash.png", "TexturesSplash", "splash screen"},

    {"background_about.png", "TexturesAbout", "about and stats"},
    {"velmora.png", "TexturesAbout", "about"},
    {"about_*", "TexturesAbout", "about: team portraits and their titles"},
};

// Compares a name with one table pattern, either by prefix or in full.
bool matches(const char* pattern, const std::string& name)
{
    const std::string p(pattern);
    // Leaves out the star and compares the characters before it: "ground_*" checks the first 7
    // characters for "ground_". A name shorter than the prefix is compared as it is and does not
    // match, and a bare "*" would match any name.
    if (!p.empty() && p.back() == '*') return name.compare(0, p.size() - 1, p, 0, p.size() - 1) == 0;
    // Without a star the whole name must be equal, so "1.png" does not catch "11.png".
    return name == p;
}

// Returns the first matching row, or null when there is none. The pointer refers to the constant
// table, so it stays valid for the whole run.
const PlacementRule* ruleFor(const std::string& name)
{
    for (const PlacementRule& rule : kPlacement) {
        if (matches(rule.pattern, name)) return &rule;
    }
    return nullptr;
}

} // namespace

// The list of atlases that get packed and written. Its order is also the order of the printed
// summary. An atlas used in the table or in one of the sets has to be added here as well.
const std::vector<std::string>& allAtlasNames()
{
    // Built once, on the first call, and that initialisation is thread-safe. Callers may hold on
    // to the reference.
    static const std::vector<std::string> names = {
        "TexturesCommon", "TexturesBackgrounds", "TexturesPlayer1", "TexturesPlayer2",
        "TexturesMenuGame", "TexturesItems", "TexturesSplash", "TexturesMenu1",
        "TexturesMenu2", "TexturesMenu3", "TexturesStore", "TexturesAbout"};
    return names;
}

// Translates the matching row into a list of atlases. The size of the list tells placeFrames what
// to do: one entry places the frame at once, several entries defer it until the animation groups
// are spread.
AtlasTarget atlasTargetFor(const std::string& frameName)
{
    const PlacementRule* rule = ruleFor(frameName);
    // The fallback looks the same as a deliberate TexturesItems row, so callers that need to tell
    // them apart ask isPlacedByRule.
    if (!rule) return {{"TexturesItems"}};
    const std::string atlas(rule->atlas);
    // The set names must be handled before the final return, which would otherwise pass "Player*"
    // on as if it were an atlas. For example, "pig_01.png" matches "pig_*" and gets both player
    // atlases.
    if (atlas == "Player*") return {kPlayerAtlases};
    if (atlas == "Menu*") return {kMenuAtlases};
    return {{atlas}};
}

// Uses the same lookup as atlasTargetFor, so the two cannot disagree about whether a row exists.
bool isPlacedByRule(const std::string& frameName) { return ruleFor(frameName) != nullptr; }

// Strips the frame number from a name to get a key shared by the whole animation. A name that does
// not fit the numbering scheme is returned unchanged and so forms a group of its own.
std::string animationGroupOf(const std::string& frameName)
{
    // "<prefix>NN.png" with two or more digits before the extension.
    const std::string suffix = ".png";
    // The shortest name that can be grouped has an underscore, two digits and the extension, 7
    // characters. The check also keeps the subtraction below from wrapping around.
    if (frameName.size() < suffix.size() + 3) return frameName;
    // The extension is removed by length alone, so names are expected to end in four characters
    // such as ".png". For "duck_run_07.png", 15 characters long, end is 11 and the loop moves
    // start back to 9.
    size_t end = frameName.size() - suffix.size();
    size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(frameName[start - 1]))) --start;
    // A single digit or a missing underscore means a separate picture: "coin_pack_1.png" and
    // "wood12.png" stay whole. Testing start for 0 first keeps the index start - 1 within the
    // name.
    if (end - start < 2 || start == 0 || frameName[start - 1] != '_') return frameName;
    // Keeps the underscore, so "duck_run_07.png" gives "duck_run_", which cannot be equal to a
    // full name ending in ".png".
    return frameName.substr(0, start);
}

} // namespace assetgen
