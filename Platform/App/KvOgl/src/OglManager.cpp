/*
 * Owns one OpenGL context for the process, made on first request and kept until Deinitialize or
 * process exit. Initialize builds the context in a local variable and stores it only once it has
 * been created and made current, so a stored context is what marks the manager as initialised.
 * After a failure the state is as before and Initialize can be called again.
 */
#include "Korvel/Ogl/OglManager.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <glog/logging.h>

#include <memory>

namespace Korvel::Ogl
{
struct OglManager::Impl
{
    // Declared before the context, so that on destruction the context goes first and the surface
    // it was made current on goes after it. Stays null when the caller supplies the surface.
    std::unique_ptr<QOffscreenSurface> ownSurface;
    std::unique_ptr<QOpenGLContext> context;
    int majorVersion = 0;
};

OglManager& OglManager::GetInstance()
{
    static OglManager instance;
    return instance;
}

OglManager::OglManager()
    : m_impl(new Impl)
{
}

// Releasing the pointers gives the objects up without running their destructors; while the
// application object exists, the members are destroyed normally.
OglManager::~OglManager()
{
    // At process exit the application object may already be gone; its OpenGL objects must not
    // be touched then.
    if (!QGuiApplication::instance())
    {
        (void)m_impl->context.release();
        (void)m_impl->ownSurface.release();
    }
}

void OglManager::Initialize(QSurface* surface)
{
    if (m_impl->context)
        return;
    if (!QGuiApplication::instance())
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no application object, OpenGL stays off";
        return;
    }
    if (!surface)
    {
        m_impl->ownSurface = std::make_unique<QOffscreenSurface>();
        m_impl->ownSurface->create();
        if (!m_impl->ownSurface->isValid())
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": cannot create an offscreen surface, OpenGL stays off";
            m_impl->ownSurface.reset();
            return;
        }
        surface = m_impl->ownSurface.get();
    }
    auto context = std::make_unique<QOpenGLContext>();
    // Joining Qt's global share group, if there is one, must happen before create(), which is when
    // the setting takes effect.
    if (QOpenGLContext* global = QOpenGLContext::globalShareContext())
        context->setShareContext(global);
    if (!context->create() || !context->makeCurrent(surface))
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": cannot create an OpenGL context, OpenGL stays off";
        m_impl->ownSurface.reset();
        return;
    }
    // The version is read from the created context, which may differ from what was asked for.
    m_impl->majorVersion = context->format().majorVersion();
    // The context is not left current, so a user of GetContext has to make it current before
    // issuing OpenGL calls.
    context->doneCurrent();
    m_impl->context = std::move(context);
    LOG(INFO) << __PRETTY_FUNCTION__ << ": OpenGL " << m_impl->majorVersion << " context ready";
}

void OglManager::Deinitialize()
{
    // Same order as in the destructor: context first, then its surface. A later Initialize starts
    // afresh.
    m_impl->context.reset();
    m_impl->ownSurface.reset();
    m_impl->majorVersion = 0;
}

bool OglManager::IsInitialized() const
{
    return m_impl->context != nullptr;
}

int OglManager::GetOglVersion() const
{
    return m_impl->majorVersion;
}

QOpenGLContext* OglManager::GetContext() const
{
    return m_impl->context.get();
}
}
