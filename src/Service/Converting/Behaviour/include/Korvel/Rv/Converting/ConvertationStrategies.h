#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Proc/ProcessingError.h>
#include <Korvel/Rv/Converting/IConverterObserver.h>
#include <Korvel/Rv/IProgressStrategy.h>
#include <Korvel/Rv/IResultStrategy.h>

#include <memory>

namespace Korvel::App
{
class ISettingsManager;
}

namespace Korvel::Rv
{
class IFileManager;
class ISimpleAudioPlayer;
class IUiSettings;
namespace UI
{
class ParentProvider;
}

using ConvertationResultStrategyBase = IResultStrategy<ConvertationContext, IConverterObserver::StopReason>;
using ConvertationErrorStrategyBase = IResultStrategy<ConvertationContext, Proc::ProcessingError>;

// The conversion dialog while a conversion runs, and the cancel question ("Always cancel" is
// remembered under "always_cancel_convertation"). Any answer but Yes continues.
class ConvertationProgressStrategy : public IProgressStrategy
{
    Q_OBJECT
public:
    // A null collaborator throws std::logic_error.
    ConvertationProgressStrategy(const std::shared_ptr<App::ISettingsManager>& settings,
                                 const std::shared_ptr<UI::ParentProvider>& parentProvider);
    ~ConvertationProgressStrategy() override;

    // An empty getter gives an empty text.
    void SetProgressText(const std::function<QString()>& getter) override;
    void SetAccelerationInfo(const std::function<QString()>& getter) override;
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

// A finished conversion: the success page with "View in folder" and the success sound; an
// unusable destination folder: an alert. Other ends show nothing.
class ConvertationResultStrategy : public ConvertationResultStrategyBase
{
public:
    ConvertationResultStrategy(const std::shared_ptr<IUiSettings>& uiSettings,
                               const std::shared_ptr<UI::ParentProvider>& parentProvider,
                               const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer,
                               const std::shared_ptr<IFileManager>& fileManager);
    ~ConvertationResultStrategy() override;

    void SetSuccessText(const std::function<QString()>& getter) override;
    // Runs the success page modally.
    void Process(const ConvertationContext& context, const IConverterObserver::StopReason& reason) override;

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};

// A failed conversion: the log line, the error sound and an alert whose message depends on the
// error code; its "File Preferences" opens the settings page Files.
class ConvertationErrorStrategy : public ConvertationErrorStrategyBase
{
public:
    ConvertationErrorStrategy(const std::shared_ptr<IUiSettings>& uiSettings,
                              const std::shared_ptr<UI::ParentProvider>& parentProvider,
                              const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer);
    ~ConvertationErrorStrategy() override;

    void SetSuccessText(const std::function<QString()>& getter) override;
    void Process(const ConvertationContext& context, const Proc::ProcessingError& error) override;

    // The alert's text for an error.
    static QString MessageFor(const Proc::ProcessingError& error);

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};

// Strategies that show nothing.
class EmptyProgressStrategy : public IProgressStrategy
{
    Q_OBJECT
public:
    EmptyProgressStrategy();
    ~EmptyProgressStrategy() override;
    void SetProgressText(const std::function<QString()>&) override {}
    void SetAccelerationInfo(const std::function<QString()>&) override {}
    void SetSaveFormatTextGetter(const std::function<QString()>&) override {}
    void Process(float, const QTime&, const QTime&) override {}
    void OnPause() override {}
    void OnResume() override {}
    void OnStart(const ConvertationContext&) override {}
    void OnStop() override {}
};

class EmptyResultStrartegy : public ConvertationResultStrategyBase
{
public:
    void SetSuccessText(const std::function<QString()>&) override {}
    void Process(const ConvertationContext&, const IConverterObserver::StopReason&) override {}
};

class EmptyErrorStartegy : public ConvertationErrorStrategyBase
{
public:
    void SetSuccessText(const std::function<QString()>&) override {}
    void Process(const ConvertationContext&, const Proc::ProcessingError&) override {}
};
}
