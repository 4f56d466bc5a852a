/*
 * Lets keys move a marker between the focusables of the running scene and press the marked one.
 * The marker's parent is the focus; no other pointer to it is kept, so a button that leaves the
 * scene takes the marker along. install() makes the single instance the keypad filter, and
 * filterKeyPressed() then routes keys to moveFocus(), pressFocused() or the back action.
 * Candidates are gathered afresh from the scene each time, so menus need not register their items.
 */
#include "engine/scene/MenuNavigator.h"

#include "engine/core/Director.h"
#include "engine/core/KeyCode.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Focusable.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
// High enough to draw the marker over the item's ordinary children.
constexpr int kMarkerZ = 10000;
constexpr float kMarkerPadding = 6.f;
const Color4F kMarkerOutline(0.16f, 0.09f, 0.04f, 1.f);
const Color4F kMarkerFill(1.f, 0.86f, 0.2f, 1.f);

void collect(Node* node, std::vector<Focusable*>& out)
{
    // A hidden node cuts off its whole subtree. Otherwise a node is listed before its children,
    // which decides the default focus.
    if (!node->isVisible()) return;
    if (auto* focusable = dynamic_cast<Focusable*>(node); focusable && focusable->isFocusReachable())
        out.push_back(focusable);
    for (Node* child : node->getChildren())
        collect(child, out);
}

Vec2 centreOf(const Rect& rect)
{
    return Vec2(rect.getMidX(), rect.getMidY());
}

// A rectangle outline around the node's content box.
void drawOutline(DrawNode* marker, const Size& size)
{
    marker->clear();
    const Vec2 corners[] = {Vec2(-kMarkerPadding, -kMarkerPadding),
                            Vec2(size.width + kMarkerPadding, -kMarkerPadding),
                            Vec2(size.width + kMarkerPadding, size.height + kMarkerPadding),
                            Vec2(-kMarkerPadding, size.height + kMarkerPadding)};
    // The wide dark pass comes first, so the narrower bright one leaves its edges showing.
    for (const auto& [width, color] : {std::pair{8.f, kMarkerOutline}, std::pair{4.f, kMarkerFill}}) {
        for (int i = 0; i < 4; ++i) {
            // Each side reaches over the corners so that they close.
            Vec2 from = corners[i], to = corners[(i + 1) % 4];
            Vec2 along = to - from;
            // Not zero even for an empty box, since the padding adds 12 to each side.
            float length = std::sqrt(along.x * along.x + along.y * along.y);
            Vec2 unit(along.x / length, along.y / length);
            marker->drawSegment(from - unit * (width / 2.f), to + unit * (width / 2.f), width, color);
        }
    }
}
} // namespace

MenuNavigator* MenuNavigator::getInstance()
{
    // Lives as long as the process: the keypad dispatcher may hold it to the end.
    static MenuNavigator* navigator = new MenuNavigator();
    return navigator;
}

void MenuNavigator::install()
{
    KeypadDispatcher* keypad = Director::getInstance()->getKeypadDispatcher();
    // Menus call this whenever they enter a scene, so repeats leave the filter as it is.
    if (keypad->getFilter() != getInstance()) keypad->setFilter(getInstance());
}

MenuNavigator::MenuNavigator()
{
    mMarker = DrawNode::create();
    // Keeps the marker alive while it has no parent, between one focus and the next.
    mMarker->retain();
}

MenuNavigator::~MenuNavigator()
{
    safeRelease(mMarker);
}

std::vector<Focusable*> MenuNavigator::reachableFocusables() const
{
    std::vector<Focusable*> found;
    if (Scene* scene = Director::getInstance()->getRunningScene()) collect(scene, found);
    return found;
}

Focusable* MenuNavigator::getFocused() const
{
    auto* focusable = dynamic_cast<Focusable*>(mMarker->getParent());
    // A marked button that was since disabled or hidden no longer counts as focused, even though
    // the marker is still attached to it.
    if (!focusable || !focusable->isFocusReachable()) return nullptr;
    return focusable;
}

Rect MenuNavigator::screenRectOf(Focusable* focusable)
{
    Node* node = focusable->getFocusNode();
    return node->nodeToWorldTransform().applyToRect(Rect(Vec2(), node->getContentSize()));
}

// The first button of the screen, as its menus were built.
Focusable* MenuNavigator::defaultFocusable(const std::vector<Focusable*>& candidates) const
{
    return candidates.empty() ? nullptr : candidates.front();
}

void MenuNavigator::setFocus(Focusable* focusable)
{
    // The marker can have one parent only, so it leaves the old button before joining the new one.
    if (mMarker->getParent()) mMarker->removeFromParentAndCleanup(true);
    if (!focusable) return;
    Node* node = focusable->getFocusNode();
    drawOutline(mMarker, node->getContentSize());
    node->addChild(mMarker, kMarkerZ);
    focusable->focusGained();
}

void MenuNavigator::clearFocus()
{
    setFocus(nullptr);
}

bool MenuNavigator::moveFocus(FocusDirection direction)
{
    std::vector<Focusable*> candidates = reachableFocusables();
    if (candidates.empty()) return false;
    Focusable* current = getFocused();
    if (!current) {
        // With no focus yet, the first arrow key only brings up the marker, whatever its
        // direction.
        setFocus(defaultFocusable(candidates));
        return true;
    }
    const Vec2 from = centreOf(screenRectOf(current));
    Focusable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Focusable* candidate : candidates) {
        if (candidate == current) continue;
        const Vec2 offset = centreOf(screenRectOf(candidate)) - from;
        // The offset is split into distance along the chosen direction and distance across it; y
        // grows upwards.
        float ahead = 0.f, aside = 0.f;
        switch (direction) {
        case FocusDirection::eUp:
            ahead = offset.y, aside = offset.x;
            break;
        case FocusDirection::eDown:
            ahead = -offset.y, aside = offset.x;
            break;
        case FocusDirection::eLeft:
            ahead = -offset.x, aside = offset.y;
            break;
        case FocusDirection::eRight:
            ahead = offset.x, aside = offset.y;
            break;
        }
        // Drops candidates behind the current one or practically level with it.
        if (ahead <= 1.f) continue;
        // Straight ahead beats nearer but far to the side.
        const float score = ahead + 2.f * std::fabs(aside);
        // Going right, an item at offset (100, 60) scores 100 + 120 = 220 and loses to one at
        // (180, 0) with 180. On a tie the earlier candidate stays.
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    if (!best) return false;
    setFocus(best);
    return true;
}

bool MenuNavigator::pressFocused()
{
    Focusable* focused = getFocused();
    if (!focused) {
        std::vector<Focusable*> candidates = reachableFocusables();
        if (!candidates.empty()) setFocus(defaultFocusable(candidates));
        // This press only showed where the focus is; the next one activates the button.
        return false;
    }
    // The press may take the button (and the marker with it) off the screen.
    retain();
    focused->pressFromKey();
    release();
    return true;
}

bool MenuNavigator::filterKeyPressed(int keyCode)
{
    switch (keyCode) {
    case eKeyUp:
    case eKeyDown:
    case eKeyLeft:
    case eKeyRight:
    case eKeyEnter:
    case eKeySpace:
    case eKeyGamepadA:
    case eKeyGamepadB:
        break;
    default:
        return false;
    }
    // With nothing to focus, the key is left to the screen's own handling, including Enter and the
    // gamepad's B.
    if (reachableFocusables().empty()) return false;
    switch (keyCode) {
    case eKeyUp:
        moveFocus(FocusDirection::eUp);
        break;
    case eKeyDown:
        moveFocus(FocusDirection::eDown);
        break;
    case eKeyLeft:
        moveFocus(FocusDirection::eLeft);
        break;
    case eKeyRight:
        moveFocus(FocusDirection::eRight);
        break;
    case eKeyGamepadB:
        Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked();
        break;
    default:
        // Enter, Space and the gamepad's A arrive here.
        pressFocused();
        break;
    }
    // The key counts as used even when the focus had nowhere to go, so it does not also act on the
    // screen behind.
    return true;
}

} // namespace engine
