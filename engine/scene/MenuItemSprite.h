#pragma once

#include "engine/scene/MenuItem.h"

namespace engine {

// A menu item with a face per state: normal, selected (while pressed) and disabled. The
// faces can be any nodes; a missing selected or disabled face shows the normal one. The
// item's content size is the normal face's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage = nullptr);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, const MenuCallback& callback);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                  const MenuCallback& callback);
    template <class T>
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage, T* target,
                                  void (T::*selector)(Ref*))
    {
        MenuItemSprite* item =
            create(normalImage, selectedImage, disabledImage, bindTarget(target, selector));
        if (item) item->mTarget = target;
        return item;
    }
    bool initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage,
                        const MenuCallback& callback);

    Node* getNormalImage() const { return mNormalImage; }
    Node* getSelectedImage() const { return mSelectedImage; }
    Node* getDisabledImage() const { return mDisabledImage; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* mNormalImage = nullptr;
    Node* mSelectedImage = nullptr;
    Node* mDisabledImage = nullptr;
};

} // namespace engine
