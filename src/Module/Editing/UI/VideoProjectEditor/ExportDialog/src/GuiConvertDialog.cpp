/*
 * Stands between the page and the ConvertDialog it creates: calls go down through a QPointer, and
 * the dialog's three signals come back up as the wrapper's own. Both objects are children of the
 * same parent, so either may be destroyed first. Qt clears the QPointer when the dialog dies,
 * which is why the forwarding methods test it on each call.
 */
#include "Korvel/Rv/Module/Editing/UI/GuiConvertDialog.h"

#include "Korvel/Rv/Module/Editing/UI/ConvertDialog.h"

#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/Util/WindowUtils.h>

#include <QEvent>

namespace Korvel::Rv::Module::Editing::UI
{
GuiConvertDialog::GuiConvertDialog(const std::shared_ptr<IConvertationSettingsController>& controller,
                                   const std::shared_ptr<ConvertationSettings>& settings,
                                   const std::shared_ptr<Korvel::App::ICustomizationManager>& customization,
                                   QWidget* parent)
    : AbstractConvertDialog(parent), m_dialog(new ConvertDialog(controller, settings, parent))
{
    // The customization is optional; without it the dialog keeps the look it was built with.
    if (customization)
        customization->UpdateControls(m_dialog);
    connect(m_dialog, &ConvertDialog::CloseRequested, this, &AbstractConvertDialog::CloseRequested);
    connect(m_dialog, &ConvertDialog::SaveButtonClicked, this, &AbstractConvertDialog::SaveButtonClicked);
    connect(m_dialog, &ConvertDialog::OutputDirPathChanged, this, &AbstractConvertDialog::OutputDirPathChanged);
}

// The wrapper can be destroyed from within the dialog's modal loop or one of its signals. An
// immediate delete would then pull the dialog from under its own running code; deleteLater waits
// until control is back in the event loop.
GuiConvertDialog::~GuiConvertDialog()
{
    if (m_dialog)
        m_dialog->deleteLater();
}

void GuiConvertDialog::SetOutputDirPath(const QString& path)
{
    if (m_dialog)
        m_dialog->SetOutputDirPath(path);
}

void GuiConvertDialog::SetProject(const std::shared_ptr<IProject>& project,
                                  const std::shared_ptr<const IProjectStreamsBuilder>& streamsBuilder)
{
    if (m_dialog)
        m_dialog->SetProject(project, streamsBuilder);
}

void GuiConvertDialog::UnloadProject()
{
    if (m_dialog)
        m_dialog->UnloadProject();
}

QString GuiConvertDialog::GetOutputFilePath() const
{
    return m_dialog ? m_dialog->GetOutputFilePath() : QString();
}

bool GuiConvertDialog::IsProjectLoaded() const
{
    return m_dialog && m_dialog->IsProjectLoaded();
}

void GuiConvertDialog::SetCutIntervals(const CutIntervals& intervals)
{
    if (m_dialog)
        m_dialog->SetCutIntervals(intervals);
}

boost::intrusive_ptr<const Korvel::Conf::IPreset> GuiConvertDialog::GetCurrentPreset() const
{
    return m_dialog ? m_dialog->GetCurrentPreset() : nullptr;
}

bool GuiConvertDialog::IsVelocopyUsageDisabled() const
{
    return m_dialog && m_dialog->IsVelocopyUsageDisabled();
}

int GuiConvertDialog::Exec()
{
    // Only a local guard from here on: the modal run may destroy this wrapper.
    const QPointer<ConvertDialog> dialog = m_dialog;
    // A missing dialog answers like a cancelled one, with 0.
    if (!dialog)
        return QDialog::Rejected;
    return Korvel::Util::ExecDialogInCenterWindow(dialog, nullptr);
}

// Closing a visible dialog passes through its reject(), so the page receives CloseRequested for
// its own call too.
void GuiConvertDialog::Close()
{
    if (m_dialog)
        m_dialog->close();
}

// Moves the dialog along when the wrapper gets a new parent. A parent that is not a widget casts
// to null and leaves the dialog without one, so that the wrapper's destructor is then what deletes
// it.
bool GuiConvertDialog::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && m_dialog)
        // The flags go along: a plain setParent would turn the dialog into a child widget.
        m_dialog->setParent(qobject_cast<QWidget*>(parent()), m_dialog->windowFlags());
    return AbstractConvertDialog::event(event);
}
}
