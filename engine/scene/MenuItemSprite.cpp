/*
 * Holds up to three faces as children at the same time and switches between them by visibility
 * alone. Changes of press, enabled state or image all end in updateImagesVisibility(), which works
 * out the face again from the flags, so the order of those calls does not matter. The item's size
 * follows the normal face only.
 */
#include "engine/scene/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage)
{
    return create(normalImage, selectedImage, disabledImage, MenuCallback());
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, const MenuCallback& callback)
{
    return create(normalImage, selectedImage, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       const MenuCallback& callback)
{
    return createAutoreleasedWith<MenuItemSprite>(&MenuItemSprite::initWithImages, normalImage, selectedImage,
                                                  disabledImage, callback);
}

bool MenuItemSprite::initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                    const MenuCallback& callback)
{
    if (!normalImage || !initWithCallback(callback)) return false;
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image)
{
    // Setting the same image again must not remove it, since that would clean it up and could drop
    // its last reference.
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // With the anchor at its lower left corner, the face starts at the item's own origin,
        // where the hit box starts too.
        image->setAnchorPoint(Vec2(0.f, 0.f));
        image->setPosition(Vec2(0.f, 0.f));
        addChild(image);
    }
    // The slot must already hold the new image here, because the fields are read again to choose
    // the visible face.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(mNormalImage, image);
    setContentSize(image ? image->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(mSelectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(mDisabledImage, image);
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility()
{
    // The normal face is the fallback. An item disabled while pressed and lacking a disabled face
    // shows this one, not the selected one.
    Node* shown = mNormalImage;
    if (!mEnabled && mDisabledImage) {
        shown = mDisabledImage;
    } else if (mEnabled && mSelected && mSelectedImage) {
        shown = mSelectedImage;
    }
    for (Node* image : {mNormalImage, mSelectedImage, mDisabledImage}) {
        if (image) image->setVisible(image == shown);
    }
}

} // namespace engine
