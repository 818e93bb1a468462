// The configuring state's ways to an area: a fixed one, the user's first selection and a
// re-selection while the panels are shown.

#include "States/ConfiguringImpl.h"

#include "Accessibility/AccessibilityHelper.h"
#include "States/FixedArea.h"
#include "UI/ConfiguringPanel/ConfiguringPanelItem.h"

#include "AreaSelector/AnchorPositioningStrategy.h"
#include "AreaSelector/AreaInfoItem.h"
#include "AreaSelector/ISelector.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Service/ScreenPrompt/IScreenPromptManager.h"

#include <QPointer>
#include <QString>

#include <glog/logging.h>

namespace Korvel::Rv::Module::Capturing
{
using Service::AreaSelector::Area;
using Service::ScreenPrompt::IScreenPromptManager;

void Configuring::Impl::ShowFixedArea(const QRect& requested, bool hidden)
{
    const QRect rect = requested.isNull() ? DefaultFixedAreaOnScreens() : requested;
    m_selector->SetVisible(true);
    m_selector->RequestArea(rect, &CorrectFixedAreaOnScreens);
    const QRect shown = m_selector->GetSelectedArea().rect;
    LOG(INFO) << __PRETTY_FUNCTION__ << ": the area " << shown.x() << "," << shown.y() << " (" << shown.width() << "x"
              << shown.height() << ") is configured" << (hidden ? ", hidden" : "");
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

// The request runs the dialog's own loop, in which the state may be left: then the outside
// requests this state held back are let through, and nothing of the state is touched.
bool Configuring::Impl::AskForAccessibilityAccess(bool withScreenPrompt)
{
    // Held here: the state and its own references may go inside the dialog's loop.
    const std::shared_ptr<AccessibilityHelper> helper = m_accessibilityHelper;
    if (!helper)
        return false;
    const std::shared_ptr<IExternalStimulusHandler> externalStimulus = m_externalStimulus.get();
    QPointer<Impl> self(this);
    const bool accepted = helper->RequestAccessibilityAccessIfRequired(withScreenPrompt);
    if (self && !m_shutDown)
        return accepted;
    LOG(INFO) << __PRETTY_FUNCTION__ << ": the configuring state was left while the accessibility request was open";
    externalStimulus->UnblockActions();
    externalStimulus->UnblockSelectionActions();
    externalStimulus->ExecActions();
    externalStimulus->ExecSelectionActions();
    return false;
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
    QPointer<Impl> self(this);
    const bool accepted = AskForAccessibilityAccess(withScreenPrompt);
    if (!self || m_shutDown)
        return;
    if (accepted)
    {
        UnblockExternalStimulusActions();
        ExecExternalStimulusActions();
        EmitCloseRequested();
        return;
    }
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
    LOG(INFO) << __PRETTY_FUNCTION__ << ": the user selects the area";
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
    QPointer<Impl> self(this);
    const bool accepted = AskForAccessibilityAccess(true);
    if (!self || m_shutDown)
        return;
    if (accepted)
    {
        UnblockExternalStimulusActions();
        ExecExternalStimulusActions();
        return;
    }
    EnableMenu(false);
    m_selector->SetVisible(false);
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
