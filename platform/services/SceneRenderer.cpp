/*
 * Probes the machine's OpenGL with a throwaway context and switches Qt Quick to its software
 * renderer when that OpenGL is missing or draws on the processor. choose() needs a running
 * QGuiApplication, for the platform name and for the probe, and must come before the first
 * QQuickWindow, because Qt settles its graphics API when the scene graph starts.
 */
#include "platform/services/SceneRenderer.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

bool SceneRenderer::drawsOnProcessor(const QString &glRenderer)
{
    for (const char *name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (glRenderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

namespace {

// The renderer string of a throwaway OpenGL context; empty when none can be made.
QString openGLRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    // The text belongs to the OpenGL driver, so it is copied while the context is still current.
    QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer;
}

} // namespace

void SceneRenderer::choose()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    const QString platform = QGuiApplication::platformName();
    // On a platform other than X11 or Wayland no probe is made and Qt's default stands.
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return;
    const QString renderer = openGLRenderer();
    // No OpenGL at all: the software renderer still shows the window.
    if (renderer.isEmpty() || drawsOnProcessor(renderer))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
