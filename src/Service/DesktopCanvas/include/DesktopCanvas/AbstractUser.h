#pragma once

#include "DesktopCanvas/IDesktopView.h"
#include "DesktopCanvas/IUser.h"

#include "Korvel/NotNull.h"

#include <memory>

namespace Korvel::Rv::Service::DesktopCanvas
{
// Base of the canvas's users: Activate() takes the canvas over and shows it, Deactivate()
// gives it up and hides it. A user lives in a std::shared_ptr. Overrides call the base first.
class AbstractUser : public IUser, public std::enable_shared_from_this<AbstractUser>
{
public:
    // Throws std::logic_error for a null canvas.
    explicit AbstractUser(const std::shared_ptr<IDesktopView>& canvas);
    ~AbstractUser() override;

    void Activate() override;
    void Deactivate() override;
    bool IsActive() const override;
    void OnClosed() override;
    void OnGeometryChanged() override;

protected:
    const std::shared_ptr<IDesktopView>& GetCanvas() const;

private:
    Korvel::NotNull<std::shared_ptr<IDesktopView>> m_canvas;
};
}
