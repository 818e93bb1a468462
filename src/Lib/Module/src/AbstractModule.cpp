/*
 * Implements the activation state machine that concrete modules plug their hooks into, with
 * defaults that agree to every deactivation and quit and take no part in capture presets. Both
 * Activate forms share one flag, so whichever comes first makes the other a no-op until
 * Deactivate.
 */
#include "Korvel/Rv/Module/AbstractModule.h"

#include "Korvel/Rv/Module/ActivationContext.h"

namespace Korvel::Rv::Module
{
AbstractModule::AbstractModule() = default;
AbstractModule::~AbstractModule() = default;

void AbstractModule::SetRunner(IModuleRunner* runner)
{
    m_runner = runner;
}

void AbstractModule::AttachExtension(const std::shared_ptr<Extension::IExtension>& extension)
{
    m_extensions.push_back(extension);
}

bool AbstractModule::IsActivated() const
{
    return m_activated;
}

// Idempotent both ways: a request that reaches a module already in the asked state (a second
// switch, a late answer of a box) does nothing.
void AbstractModule::Activate()
{
    if (IsActivated())
        return;
    // The flag follows the hook: if the hook throws, the module still counts as inactive and can
    // be activated again.
    DoActivate();
    m_activated = true;
}

void AbstractModule::Activate(const ActivationContext& context)
{
    if (IsActivated())
        return;
    DoActivate(context);
    m_activated = true;
}

void AbstractModule::Deactivate()
{
    if (!IsActivated())
        return;
    // During this hook IsActivated still answers true.
    DoDeactivate();
    m_activated = false;
}

bool AbstractModule::CanBeDeactivated() const
{
    return true;
}

void AbstractModule::RegisterCapturePresets(CapturePreset::IStorage&)
{
}

void AbstractModule::PublishPresetStorage(const CapturePreset::IStorage&)
{
}

bool AbstractModule::CanQuit() const
{
    return true;
}

void AbstractModule::DoActivate(const ActivationContext&)
{
    // A module that overrides only the plain hook thus also works when activated at start-up.
    DoActivate();
}

IModuleRunner* AbstractModule::GetRunner() const
{
    return m_runner;
}

const std::list<std::shared_ptr<Extension::IExtension>>& AbstractModule::GetExtensions() const
{
    return m_extensions;
}
}
