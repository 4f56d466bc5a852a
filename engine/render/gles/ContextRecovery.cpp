/*
 * Brings the live programs and textures back and adds up both failure counts. The event is posted
 * even when some of them failed, so observers can meet resources that are missing.
 */
#include "engine/render/gles/ContextRecovery.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

int restoreGraphicsResources()
{
    int failures = ShaderCache::getInstance()->reloadAllPrograms();
    failures += TextureCache::getInstance()->reloadAllTextures();
    Director::getInstance()->getNotificationCenter()->postNotification(kEventComeToForeground);
    if (failures) logError("Graphics context restored with %d failures", failures);
    return failures;
}

} // namespace engine
