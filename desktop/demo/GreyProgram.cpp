/*
 * Builds the grey shader from two sources that ShaderCache supplies.
 */
#include "desktop/demo/GreyProgram.h"

#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"

namespace desktop {

// Set by a call during start-up, so another file's static initialiser may run before it has a
// value.
const char* const kGreyFragmentSource = engine::ShaderCache::positionTextureGreyFragmentSource();

engine::ShaderProgram* createGreyProgram()
{
    return engine::ShaderProgram::createWithSources(engine::ShaderCache::positionTextureColorVertexSource(),
                                                    kGreyFragmentSource);
}

} // namespace desktop
