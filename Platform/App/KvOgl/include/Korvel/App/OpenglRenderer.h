#pragma once

#include <QString>

namespace Korvel::App
{
// What a real OpenGL context of this process reports.
struct OpenglRenderer
{
    // False when no context could be created and made current.
    bool created = false;
    QString renderer; // GL_RENDERER
    QString vendor;   // GL_VENDOR
};

// Creates a context on an offscreen surface with the process's current OpenGL settings, reads
// its renderer and vendor and destroys it again. Needs the GUI application object; without one
// nothing is created. GUI thread only.
OpenglRenderer ProbeOpenglRenderer();

// Whether the renderer draws on the processor (Mesa's llvmpipe, softpipe and swrast, lavapipe, or
// a renderer that calls itself a software rasterizer).
bool IsSoftwareRenderer(const OpenglRenderer& renderer);
}
