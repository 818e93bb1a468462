#pragma once

#include "Korvel/PropagateConstPtr.h"

class QSurface;
class QOpenGLContext;

namespace Korvel::Ogl
{
// The process-wide OpenGL context that the program's renderers share. GUI thread only.
class OglManager
{
public:
    static OglManager& GetInstance();

    // Creates the shared context on `surface`, or on an offscreen surface of its own when
    // `surface` is null. A failure is logged and leaves the manager uninitialised; nothing is
    // thrown. A second call while initialised does nothing.
    void Initialize(QSurface* surface);
    void Deinitialize();
    bool IsInitialized() const;
    // Major OpenGL version of the context, 0 when uninitialised.
    int GetOglVersion() const;
    QOpenGLContext* GetContext() const;

    OglManager(const OglManager&) = delete;
    OglManager& operator=(const OglManager&) = delete;

private:
    OglManager();
    ~OglManager();

    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
