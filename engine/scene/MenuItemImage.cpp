/*
 * Turns image names into sprites and hands them to MenuItemSprite::initWithImages(), which does
 * the rest. There are two parallel routes, one for image files and one for atlas frames, and they
 * differ only in the helper that makes the sprite. Switching between the faces is left entirely to
 * the base class.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {

namespace {
Sprite* spriteFromFile(const std::string& file)
{
    // An empty name means the face is not wanted, so it becomes null without trying to load
    // anything.
    return file.empty() ? nullptr : Sprite::create(file);
}

Sprite* spriteFromFrame(const std::string& frame)
{
    return frame.empty() ? nullptr : Sprite::createWithSpriteFrameName(frame);
}
} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const MenuCallback& callback)
{
    // The empty third name becomes a null disabled face, so a disabled item keeps showing its
    // normal image.
    return create(normalFile, selectedFile, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const MenuCallback& callback)
{
    return createAutoreleasedWith<MenuItemImage>(&MenuItemImage::initWithFiles, normalFile, selectedFile,
                                                 disabledFile, callback);
}

MenuItemImage* MenuItemImage::createWithFrameNames(const std::string& normalFrame,
                                                   const std::string& selectedFrame,
                                                   const std::string& disabledFrame,
                                                   const MenuCallback& callback)
{
    return createAutoreleasedWith<MenuItemImage>(&MenuItemImage::initWithFrameNames, normalFrame,
                                                 selectedFrame, disabledFrame, callback);
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, const MenuCallback& callback)
{
    // Only a null normal sprite makes this fail; the other two may be null.
    return initWithImages(spriteFromFile(normalFile), spriteFromFile(selectedFile),
                          spriteFromFile(disabledFile), callback);
}

bool MenuItemImage::initWithFrameNames(const std::string& normalFrame, const std::string& selectedFrame,
                                       const std::string& disabledFrame, const MenuCallback& callback)
{
    return initWithImages(spriteFromFrame(normalFrame), spriteFromFrame(selectedFrame),
                          spriteFromFrame(disabledFrame), callback);
}

} // namespace engine
