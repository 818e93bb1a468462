/*
 * Shows upload progress in a conversion dialog owned by the private Impl. OnStart attaches the
 * dialog to the current parent window and shows it, Process feeds it, and OnStop detaches, hides
 * and resets it for the next run. Both ways of cancelling detach the dialog and then emit one
 * signal.
 */
#include "Korvel/Rv/Sharing/SharingProgressBehaviour.h"

#include <ConvertationDialog/ConvertationDialog.h>
#include <Korvel/NotNull.h>
#include <ParentProvider/ParentProvider.h>

namespace Korvel::Rv::Service::Sharing
{
namespace
{
// The one-argument setParent would clear the window flags and embed the dialog in its parent.
// Changing the parent also hides the widget, so it has to be shown again afterwards.
void SetParentKeepingFlags(QWidget* widget, QWidget* parent)
{
    widget->setParent(parent, widget->windowFlags());
}
}

struct SharingProgressBehaviour::Impl
{
    explicit Impl(const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider)
        : parentProvider(parentProvider), dialog(nullptr)
    {
    }

    Korvel::NotNull<std::shared_ptr<Rv::UI::ParentProvider>> parentProvider;
    Rv::UI::ConvertationDialog dialog;
    std::function<QString()> saveFormatGetter = [] { return QString(); };
};

SharingProgressBehaviour::SharingProgressBehaviour(const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider)
    : m_impl(new Impl(parentProvider))
{
    const auto cancel = [this] {
        // Hides the dialog before the signal goes out, so receivers run with it already gone from
        // the screen.
        SetParentKeepingFlags(&m_impl->dialog, nullptr);
        emit CancelRequested();
    };
    connect(&m_impl->dialog, &Rv::UI::ConvertationDialog::CancelButtonClicked, this, cancel);
    connect(&m_impl->dialog, &Rv::UI::ConvertationDialog::CloseRequest, this, cancel);
}

SharingProgressBehaviour::~SharingProgressBehaviour() = default;

void SharingProgressBehaviour::SetProgressText(const std::function<QString()>&)
{
}

void SharingProgressBehaviour::SetAccelerationInfo(const std::function<QString()>&)
{
}

void SharingProgressBehaviour::SetSaveFormatTextGetter(const std::function<QString()>& getter)
{
    m_impl->saveFormatGetter = getter;
}

void SharingProgressBehaviour::Process(float progress, const QTime& elapsed, const QTime& remaining)
{
    m_impl->dialog.SetProgress(progress);
    m_impl->dialog.SetTimes(elapsed, remaining);
}

void SharingProgressBehaviour::OnPause()
{
}

void SharingProgressBehaviour::OnResume()
{
}

void SharingProgressBehaviour::OnStart(const ConvertationContext&)
{
    QWidget* parent = m_impl->parentProvider->GetParent();
    // Reparenting is skipped when the parent is the same, as it would hide a dialog already on
    // screen.
    if (m_impl->dialog.parentWidget() != parent)
        SetParentKeepingFlags(&m_impl->dialog, parent);
    // Calling an empty std::function throws, hence the check; the getter runs at each start, so
    // the text is current.
    m_impl->dialog.SetSaveFormatText(m_impl->saveFormatGetter ? m_impl->saveFormatGetter() : QString());
    m_impl->dialog.show();
    m_impl->dialog.SetMode(Rv::UI::ConvertationDialog::Progress);
}

void SharingProgressBehaviour::OnStop()
{
    SetParentKeepingFlags(&m_impl->dialog, nullptr);
    m_impl->dialog.hide();
    m_impl->dialog.Reset();
}
}
