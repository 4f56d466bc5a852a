#pragma once

#include "Classes/kit/PopUpLayer.h"
#include "engine/scene/MenuItem.h"

#include <string>

class GameMenuItem;
class MenuFixed;

namespace engine {
class Sprite;
}

// Every message box of the game, in three kinds: a text with up to two buttons at the bottom
// edge (always modal), the current missions under the missions logo, and a new power-up's icon
// on a turning shine (never modal). Any kind may have a close button at the top-right corner.
// The dialog reports how it was closed: the yes button calls the yes call-back (result 1),
// every other way (the no button, the close button, the back key, the auto-dismiss delay, a
// newer dialog) the no call-back (result 2), each with the dialog as sender. The caller adds
// the dialog to a screen (usually at z 100), which shows it.
class GameDialog : public PopUpLayer {
public:
    static constexpr float kTextScale = 20.f / 37.f;
    static constexpr float kMissionTextScale = 0.65f;
    static constexpr float kMissionLogoScale = 0.7f;
    static constexpr float kButtonPressScale = 1.05f;
    static constexpr float kShineOpacity = 64.f;
    static constexpr float kShineTurn = 2.5f;

    // The dialog on screen now, or null.
    static GameDialog* sGameDialog;

    // A text dialog. `title` is not shown; a null frame means no such button; a delay above 0
    // closes the dialog after that many seconds.
    template <class T>
    static GameDialog* create(const std::string& title, const std::string& text, T* target,
                              const char* yesFrame, void (T::*yesSelector)(engine::Ref*), const char* noFrame,
                              void (T::*noSelector)(engine::Ref*), bool pausesScene, bool showsClose,
                              float autoDismissDelay)
    {
        return create(title, text, target, yesFrame, engine::MenuItem::bindTarget(target, yesSelector),
                      noFrame, engine::MenuItem::bindTarget(target, noSelector), pausesScene, showsClose,
                      autoDismissDelay);
    }
    static GameDialog* create(const std::string& title, const std::string& text, engine::Ref* target,
                              const char* yesFrame, const engine::MenuCallback& yesSelector,
                              const char* noFrame, const engine::MenuCallback& noSelector, bool pausesScene,
                              bool showsClose, float autoDismissDelay);

    // The missions: `text` under the missions logo; the dismiss selector is the "no" one.
    template <class T>
    static GameDialog* createMission(T* target, void (T::*dismissSelector)(engine::Ref*),
                                     const std::string& text, bool pausesScene, bool showsClose, bool modal,
                                     float autoDismissDelay)
    {
        return createMission(target, engine::MenuItem::bindTarget(target, dismissSelector), text, pausesScene,
                             showsClose, modal, autoDismissDelay);
    }
    static GameDialog* createMission(engine::Ref* target, const engine::MenuCallback& dismissSelector,
                                     const std::string& text, bool pausesScene, bool showsClose, bool modal,
                                     float autoDismissDelay);

    // A power-up: the caller's icon above `text`, on a shine that turns for ever.
    template <class T>
    static GameDialog* createPowerUp(T* target, void (T::*dismissSelector)(engine::Ref*),
                                     engine::Sprite* icon, const std::string& text, bool pausesScene,
                                     bool showsClose, float autoDismissDelay)
    {
        return createPowerUp(target, engine::MenuItem::bindTarget(target, dismissSelector), icon, text,
                             pausesScene, showsClose, autoDismissDelay);
    }
    static GameDialog* createPowerUp(engine::Ref* target, const engine::MenuCallback& dismissSelector,
                                     engine::Sprite* icon, const std::string& text, bool pausesScene,
                                     bool showsClose, float autoDismissDelay);

    ~GameDialog() override;

    // The back key's first duty: closes the dialog on screen as declined; false when none shows.
    static bool dismissShownDialog();

    void menuYesCallBack(engine::Ref* sender);
    void menuNoCallBack(engine::Ref* sender);
    void menuDismissCallBack(engine::Ref* sender);

    engine::Ref* getTarget() const { return mTarget; }
    // The dialog's buttons (close, yes, no); null while it has none.
    MenuFixed* getButtons() const { return mButtons; }

protected:
    PopUpLayer* shownOfKind() const override;
    void setShownOfKind(PopUpLayer* popUp) override;
    void popUpClosed() override;

private:
    bool initText(const std::string& text, const char* yesFrame, const char* noFrame, bool pausesScene,
                  bool showsClose, float autoDismissDelay);
    bool initMission(const std::string& text, bool pausesScene, bool showsClose, bool modal,
                     float autoDismissDelay);
    bool initPowerUp(engine::Sprite* icon, const std::string& text, bool pausesScene, bool showsClose,
                     float autoDismissDelay);
    // Null for a null face.
    GameMenuItem* addButton(engine::Sprite* face, void (GameDialog::*handler)(engine::Ref*));
    void addCloseButton(bool showsClose);

    engine::Ref* mTarget = nullptr; // not retained: it owns the screen the dialog is on
    engine::MenuCallback mYesSelector;
    engine::MenuCallback mNoSelector;
    MenuFixed* mButtons = nullptr;
};
