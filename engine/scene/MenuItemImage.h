#pragma once

#include "engine/scene/MenuItemSprite.h"

#include <string>

namespace engine {

// A sprite menu item made from image files or from atlas frame names. Empty names leave
// the selected or disabled face out. Null when the normal image cannot be found.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const MenuCallback& callback = MenuCallback());
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, const MenuCallback& callback);
    static MenuItemImage* createWithFrameNames(const std::string& normalFrame,
                                               const std::string& selectedFrame,
                                               const std::string& disabledFrame,
                                               const MenuCallback& callback);
    template <class T>
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile, T* target,
                                 void (T::*selector)(Ref*))
    {
        MenuItemImage* item = create(normalFile, selectedFile, std::string(), bindTarget(target, selector));
        if (item) item->mTarget = target;
        return item;
    }

    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, const MenuCallback& callback);
    bool initWithFrameNames(const std::string& normalFrame, const std::string& selectedFrame,
                            const std::string& disabledFrame, const MenuCallback& callback);
};

} // namespace engine
