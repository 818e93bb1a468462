/*
 * Ties a user's activation to the canvas's current user, so that being active means being the one
 * the canvas holds.
 */
#include "DesktopCanvas/AbstractUser.h"

namespace Korvel::Rv::Service::DesktopCanvas
{
AbstractUser::AbstractUser(const std::shared_ptr<IDesktopView>& canvas)
    : m_canvas(canvas)
{
}

AbstractUser::~AbstractUser() = default;

void AbstractUser::Activate()
{
    if (!IsActive())
        m_canvas->SetUser(shared_from_this());
    m_canvas->ShowActivated();
}

void AbstractUser::Deactivate()
{
    // A user that has already been replaced must not remove its successor.
    if (IsActive())
        m_canvas->SetUser(nullptr);
    m_canvas->Hide();
}

bool AbstractUser::IsActive() const
{
    return m_canvas->GetUser().get() == static_cast<const IUser*>(this);
}

void AbstractUser::OnClosed()
{
}

void AbstractUser::OnGeometryChanged()
{
}

const std::shared_ptr<IDesktopView>& AbstractUser::GetCanvas() const
{
    return m_canvas.get();
}
}
