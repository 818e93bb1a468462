#pragma once

#include "Korvel/Rv/Module/Editing/UI/MSliderCutController.h"

#include <Korvel/Proc/SettingsFilterCutController.h>

#include <QUndoCommand>

#include <functional>
#include <vector>

namespace Korvel::Rv::Module::Editing::UI
{
// One removal on the undo stack: redo cuts the interval selected at creation out of the
// timeline; undo puts the cut settings back as they were before, re-inserts the interval and
// restores the splice markers.
class RemoveIntervalCommand : public QUndoCommand
{
public:
    using RestoreSettings = std::function<void(const Proc::SettingsFilterCutController&)>;

    RemoveIntervalCommand(MSliderCutController& controller, RestoreSettings restoreSettings,
                          const Proc::SettingsFilterCutController& settingsBefore);

    void undo() override;
    void redo() override;

private:
    MSliderCutController& m_controller;
    MSliderCutController::CutInterval m_interval;
    std::vector<int> m_spliceValues;
    Proc::SettingsFilterCutController m_settingsBefore;
    RestoreSettings m_restoreSettings;
};
}
