#include "desktop/BrowserLink.h"

#include "engine/base/Log.h"

#include <SDL.h>

namespace desktop {

namespace {
bool isWebLink(const std::string& url)
{
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}
} // namespace

bool openInBrowser(const std::string& url)
{
    if (!isWebLink(url)) {
        engine::logWarning("Browser: \"%.120s\" is not a web link; not opened", url.c_str());
        return false;
    }
#if SDL_VERSION_ATLEAST(2, 0, 14)
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    engine::logWarning("Browser: %s could not be opened: %s", url.c_str(), SDL_GetError());
    return false;
#else
    engine::logWarning("Browser: this SDL cannot open links (%s)", url.c_str());
    return false;
#endif
}

} // namespace desktop
