/*
 * Finds out what OpenGL really delivers by creating a throwaway context, reading its name strings
 * and letting it go. The outcome is returned as plain data, which IsSoftwareRenderer then judges
 * by name alone, so the judgement can be made without any context.
 */
#include "Korvel/App/OpenglRenderer.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <glog/logging.h>

namespace Korvel::App
{
namespace
{
// The context must be current during the call. glGetString gives null on an error, which becomes
// an empty string here.
QString GlText(QOpenGLFunctions& functions, GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(functions.glGetString(name));
    return text ? QString::fromLatin1(text) : QString();
}
}

OpenglRenderer ProbeOpenglRenderer()
{
    OpenglRenderer result;
    // The cast also turns away a plain QCoreApplication, which has no platform plugin to create
    // surfaces with.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no GUI application object, no OpenGL context";
        return result;
    }
    // The surface is declared first so that it outlives the context.
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    // The checks run in order and stop at the first failure; result.created is then still false
    // and both strings are empty.
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no OpenGL context on the platform \""
                     << QGuiApplication::platformName().toStdString() << "\"";
        return result;
    }
    result.created = true;
    result.renderer = GlText(*context.functions(), GL_RENDERER);
    result.vendor = GlText(*context.functions(), GL_VENDOR);
    context.doneCurrent();
    LOG(INFO) << __PRETTY_FUNCTION__ << ": OpenGL renderer \"" << result.renderer.toStdString() << "\" of \""
              << result.vendor.toStdString() << "\"";
    return result;
}

bool IsSoftwareRenderer(const OpenglRenderer& renderer)
{
    static const char* const softwareNames[] = {"llvmpipe", "softpipe", "swrast", "lavapipe", "software rasterizer"};
    // The name is lowered, so entries in the table must be lowercase: "Software Rasterizer"
    // matches the last one. An empty or unknown name counts as hardware.
    const QString name = renderer.renderer.toLower();
    for (const char* software : softwareNames)
        if (name.contains(QLatin1String(software)))
            return true;
    return false;
}
}
