/*
 * Puts a filter in front of the export result handling: Process either drops a finished conversion
 * or hands the call on to the base class unchanged. SetShowDialogAfterConverting has to be called
 * before Process to have an effect on it.
 */
#include "Korvel/Rv/Sharing/ConvertationSharingResultStrategy.h"

namespace Korvel::Rv::Service::Sharing
{
ConvertationSharingResultStrategy::ConvertationSharingResultStrategy(
    const std::shared_ptr<IUiSettings>& uiSettings, const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
    const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer, const std::shared_ptr<IFileManager>& fileManager)
    : ConvertationResultStrategy(uiSettings, parentProvider, audioPlayer, fileManager)
{
}

ConvertationSharingResultStrategy::~ConvertationSharingResultStrategy() = default;

void ConvertationSharingResultStrategy::SetShowDialogAfterConverting(bool show)
{
    m_showDialogAfterConverting = show;
}

void ConvertationSharingResultStrategy::Process(const ConvertationContext& context,
                                                const IConverterObserver::StopReason& reason)
{
    // With the flag at its initial false, Finished returns here without any base class handling.
    if (reason != IConverterObserver::Finished || m_showDialogAfterConverting)
        ConvertationResultStrategy::Process(context, reason);
}
}
