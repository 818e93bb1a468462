// The configuring state's ways to an area: a fixed one, the user's first selection and a
// re-selection while the panels are shown.

#include "States/ConfiguringImpl.h"

#include "Accessibility/AccessibilityHelper.h"
#include "States/FixedArea.h"
#include "UI/ConfiguringPanel/ConfiguringPanelItem.h"

#include "AreaSelector/AnchorPositioningStrategy.h"
#include "AreaSelector/AreaInfoItem.h"
#include "AreaSelector/ISelector.h"
#include "Korvel/Rv/Service/ScreenPrompt/IScreenPromptManager.h"

#include <QPointer>
#include <QString>

namespace Korvel::Rv::Module::Capturing
{
using Service::AreaSelector::Area;
using Service::ScreenPrompt::IScreenPromptManager;

void Configuring::Impl::ShowFixedArea(const QRect& requested, bool hidden)
{
    const QRect rect = requested.isNull() ? DefaultFixedAreaOnScreens() : requested;
    m_selector->SetVisible(true);
    m_selector->RequestArea(rect, &CorrectFixedAreaOnScreens);
    m_selector->SetVisible(true);
    m_selector->SetFreeze(false, false);
    m_selector->SetStaysAboveOnTop(false);
    RunActivationSequence(true);
    if (hidden)
    {
        SetItemsVisible(false);
        m_selector->SetVisible(false);
        return;
    }
    m_panel->setVisible(true);
    m_areaInfoItem->setVisible(true);
    // The items have their final sizes once shown: placed again around an area that may not
    // have changed.
    m_selector->SetPositioningStrategy(m_positioning);
}

void Configuring::Impl::StayHidden()
{
    RunActivationSequence(true);
    SetItemsVisible(false);
    m_selector->SetVisible(false);
}

void Configuring::Impl::SelectPresetArea(bool withScreenPrompt)
{
    BlockExternalStimulusActions();
    if (m_accessibilityHelper && m_accessibilityHelper->RequestAccessibilityAccessIfRequired(withScreenPrompt))
    {
        UnblockExternalStimulusActions();
        ExecExternalStimulusActions();
        EmitCloseRequested();
        return;
    }
    QPointer<Impl> self(this);
    const SelectionDone done = [self](bool accepted, const Area&) {
        if (self && !self->m_shutDown)
            self->OnPresetSelectionDone(accepted);
    };
    if (!withScreenPrompt)
    {
        StartSelectingArea(done);
        return;
    }
    m_screenPrompt->Show(IScreenPromptManager::BeforeSelection, [self, done] {
        if (self && !self->m_shutDown)
            self->StartSelectingArea(done);
    });
}

void Configuring::Impl::OnPresetSelectionDone(bool accepted)
{
    EnableMenu(true);
    UnblockExternalStimulusActions();
    ExecExternalStimulusActions();
    m_selector->SetStaysAboveOnTop(false);
    m_fullscreenSelectingHandler.DeleteFullscreenTipIfPossible();
    if (!accepted)
    {
        EmitCloseRequested();
        return;
    }
    m_areaInfoItem->SetSpinBoxesEditable(true);
    m_panel->setVisible(true);
    RunActivationSequence(false);
}

void Configuring::Impl::StartSelectingArea(const SelectionDone& done)
{
    m_selector->SetFreeze(false, false);
    m_selector->SetStaysAboveOnTop(true);
    m_selector->SetVisible(true);
    m_fullscreenSelectingHandler.CreateFullscreenTipIfPossible(m_selector->GetScene());
    m_selector->StartSelectArea(done, QString());
    m_areaInfoItem->SetSpinBoxesEditable(false);
    m_areaInfoItem->setVisible(true);
}

void Configuring::Impl::SelectArea()
{
    BlockExternalStimulusActions();
    if (m_accessibilityHelper && m_accessibilityHelper->RequestAccessibilityAccessIfRequired(true))
    {
        UnblockExternalStimulusActions();
        ExecExternalStimulusActions();
        return;
    }
    EnableMenu(false);
    m_selector->SetVisible(false);
    QPointer<Impl> self(this);
    const SelectionDone backToPanels = [self](bool, const Area&) {
        if (!self || self->m_shutDown)
            return;
        self->EnableMenu(true);
        self->m_selector->SetVisible(true);
        self->m_selector->SetFreeze(false, false);
        self->m_selector->SetStaysAboveOnTop(false);
        self->UnblockExternalStimulusActions();
        self->ExecExternalStimulusActions();
    };
    m_screenPrompt->Show(IScreenPromptManager::BeforeSelection, [self, backToPanels] {
        if (self && !self->m_shutDown)
            self->StartSelectingArea(backToPanels);
    });
}
}
