#include "Korvel/VovudEro/PicKitUtil/IWorkspaceUser.h"

#include <Korvel/Exception.h>

#include <boost/throw_exception.hpp>

#include <stdexcept>

namespace Korvel::VovudEro
{
IWorkspaceUser::~IWorkspaceUser() = default;

std::shared_ptr<IWorkspaceController> IWorkspaceUser::GetWorkspaceController(bool throwIfNone) const
{
    std::shared_ptr<IWorkspaceController> controller = m_workspaceController.lock();
    if (!controller && throwIfNone)
        boost::throw_exception(AddStack(std::logic_error("The WorkspaceController is not defined.")),
                               BOOST_CURRENT_LOCATION);
    return controller;
}

void IWorkspaceUser::StoreWorkspaceController(const std::weak_ptr<IWorkspaceController>& controller)
{
    m_workspaceController = controller;
}
}
