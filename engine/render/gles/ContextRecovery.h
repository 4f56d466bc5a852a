#pragma once

namespace engine {

// What follows a new graphics context once the renderer has been restored on it
// (GlesRenderer::contextRestored): every live program compiles again, every live texture is
// uploaded again, and "event_come_to_foreground" is posted once, after all of that, so that
// observers (shader nodes) can rebuild what they own. Returns how many programs and textures
// could not be restored (each logged).
int restoreGraphicsResources();

} // namespace engine
