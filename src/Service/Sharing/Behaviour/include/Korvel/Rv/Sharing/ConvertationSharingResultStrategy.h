#pragma once

#include <Korvel/Rv/Converting/ConvertationStrategies.h>

namespace Korvel::Rv::Service::Sharing
{
// The conversion result of a share: a finished conversion is only the first step of an upload,
// so its success page shows only when the target asked for it; every other end shows as for an
// export.
class ConvertationSharingResultStrategy : public ConvertationResultStrategy
{
public:
    ConvertationSharingResultStrategy(const std::shared_ptr<IUiSettings>& uiSettings,
                                      const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                                      const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer,
                                      const std::shared_ptr<IFileManager>& fileManager);
    ~ConvertationSharingResultStrategy() override;

    void SetShowDialogAfterConverting(bool show);
    void Process(const ConvertationContext& context, const IConverterObserver::StopReason& reason) override;

private:
    bool m_showDialogAfterConverting = false;
};
}
