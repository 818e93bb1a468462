#pragma once

#include <Korvel/VovudEro/WorkspaceConstants.h>

#include <memory>

namespace Korvel::VovudEro
{
// A widget that works on the host's workspace: it keeps the workspace controller without owning it.
class IWorkspaceUser
{
public:
    virtual void SetWorkspaceController(const std::weak_ptr<IWorkspaceController>& controller) = 0;
    virtual ~IWorkspaceUser();

    // The controller while it lives; without one, null, or with `throwIfNone` std::logic_error
    // "The WorkspaceController is not defined.".
    std::shared_ptr<IWorkspaceController> GetWorkspaceController(bool throwIfNone) const;

protected:
    void StoreWorkspaceController(const std::weak_ptr<IWorkspaceController>& controller);

private:
    std::weak_ptr<IWorkspaceController> m_workspaceController;
};
}
