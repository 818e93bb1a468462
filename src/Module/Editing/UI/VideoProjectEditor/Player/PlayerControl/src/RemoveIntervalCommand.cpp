/*
 * Removes the interval that was selected at construction and puts it back on undo, whatever is
 * selected by then.
 */
#include "Korvel/Rv/Module/Editing/UI/RemoveIntervalCommand.h"

namespace Korvel::Rv::Module::Editing::UI
{
RemoveIntervalCommand::RemoveIntervalCommand(MSliderCutController& controller, RestoreSettings restoreSettings,
                                             const Proc::SettingsFilterCutController& settingsBefore)
    : m_controller(controller)
    , m_interval(controller.GetSelectedInterval())
    , m_settingsBefore(settingsBefore)
    , m_restoreSettings(std::move(restoreSettings))
{
}

void RemoveIntervalCommand::redo()
{
    // Read before the removal, so that undo can put back the splice values as they stood.
    m_spliceValues = m_controller.GetSpliceValues();
    m_controller.RemoveInterval(m_interval);
}

void RemoveIntervalCommand::undo()
{
    m_restoreSettings(m_settingsBefore);
    m_controller.InsertInterval(m_interval);
    m_controller.SetSpliceMarkers(m_spliceValues);
}
}
