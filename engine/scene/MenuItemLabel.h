#pragma once

#include "engine/scene/MenuItem.h"

#include <string>

namespace engine {

// A menu item showing any node (usually a label) as its face. While pressed it zooms to 1.2
// times its scale; while disabled its face takes the disabled colour (when the face has a
// colour). The item's content size is the face's.
class MenuItemLabel : public MenuItem {
public:
    static constexpr float kPressedZoom = 1.2f;
    static constexpr float kZoomDuration = 0.1f;

    static MenuItemLabel* create(Node* label);
    static MenuItemLabel* create(Node* label, const MenuCallback& callback);
    template <class T> static MenuItemLabel* create(Node* label, T* target, void (T::*selector)(Ref*))
    {
        MenuItemLabel* item = create(label, bindTarget(target, selector));
        if (item) item->mTarget = target;
        return item;
    }
    bool initWithLabel(Node* label, const MenuCallback& callback);

    Node* getLabel() const { return mLabel; }
    void setLabel(Node* label);
    // Changes the text of a bitmap-font or system-font face and refits the item.
    void setString(const std::string& text);
    const Color3B& getDisabledColor() const { return mDisabledColor; }
    void setDisabledColor(const Color3B& color);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    Node* mLabel = nullptr;
    Color3B mDisabledColor{126, 126, 126};
    Color3B mColorBackup;
    float mOriginalScale = 1.f;
};

} // namespace engine
