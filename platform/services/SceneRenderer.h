#pragma once
// Which of Qt Quick's renderers draws the windows. With a graphics card, OpenGL. Where OpenGL
// is itself drawn on the processor (Mesa's llvmpipe or softpipe: virtual machines, remote
// desktops, machines without a driver), Qt Quick's own software renderer instead: it repaints
// only what changed, where OpenGL on the processor redraws the whole window every frame and
// takes a core from compression while a progress ring turns.

#include <QString>

namespace SceneRenderer {

// True for an OpenGL renderer string naming a rasteriser that runs on the processor.
bool drawsOnProcessor(const QString &glRenderer);

// Picks the renderer before the first window exists. Leaves Qt's choice alone when the user
// set one (QT_QUICK_BACKEND, QSG_RHI_BACKEND) or the platform has no windows (offscreen).
void choose();

} // namespace SceneRenderer
