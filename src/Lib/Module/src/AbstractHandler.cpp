/*
 * Stores the runner and the extensions for concrete handlers and forwards actions to the runner.
 */
#include "Korvel/Rv/Module/AbstractHandler.h"

#include "Korvel/Rv/Module/IModuleRunner.h"

namespace Korvel::Rv::Module
{
AbstractHandler::AbstractHandler() = default;
AbstractHandler::~AbstractHandler() = default;

void AbstractHandler::AttachExtension(const std::shared_ptr<Extension::IExtension>& extension)
{
    m_extensions.push_back(extension);
}

void AbstractHandler::ProcessAction(const std::string& actionId)
{
    // The pointer is null until SetRunner is called, and may be set back to null. The runner's
    // bool answer is dropped, so the caller cannot tell whether the action was handled.
    if (m_runner)
        m_runner->ProcessAction(actionId);
}

void AbstractHandler::SetRunner(IModuleRunner* runner)
{
    m_runner = runner;
}

IModuleRunner* AbstractHandler::GetRunner() const
{
    return m_runner;
}

const std::list<std::shared_ptr<Extension::IExtension>>& AbstractHandler::GetExtensions() const
{
    return m_extensions;
}
}
