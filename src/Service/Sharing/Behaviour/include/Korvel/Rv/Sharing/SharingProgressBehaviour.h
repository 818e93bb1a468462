#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/IProgressStrategy.h>

#include <memory>

namespace Korvel::Rv::UI
{
class ParentProvider;
}

namespace Korvel::Rv::Service::Sharing
{
// The progress of an upload: the conversion dialog on its progress page. Cancel and the close
// button hide it and emit CancelRequested(); what a cancel does is the target's decision.
class SharingProgressBehaviour : public IProgressStrategy
{
    Q_OBJECT
public:
    // A null provider throws std::logic_error.
    explicit SharingProgressBehaviour(const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider);
    ~SharingProgressBehaviour() override;

    void SetProgressText(const std::function<QString()>& getter) override;
    void SetAccelerationInfo(const std::function<QString()>& getter) override;
    // An empty getter gives an empty text.
    void SetSaveFormatTextGetter(const std::function<QString()>& getter) override;
    void Process(float progress, const QTime& elapsed, const QTime& remaining) override;
    void OnPause() override;
    void OnResume() override;
    void OnStart(const ConvertationContext& context) override;
    void OnStop() override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
