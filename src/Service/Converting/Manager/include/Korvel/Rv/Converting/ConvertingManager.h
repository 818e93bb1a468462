#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Converting/AbstractConvertingManager.h>

#include <QObject>

#include <memory>

namespace Korvel::Rv
{
// The converters of one user, one per kind. A request goes to the converter of its kind (video
// when it has a video part, photo otherwise); every request ends with exactly one
// ConvertingFinished, also when no converter of its kind is registered or the converter threw.
class ConvertingManager : public QObject
{
    Q_OBJECT
public:
    ConvertingManager();
    ~ConvertingManager() override;

    // The first converter of a kind stays; a second one is logged and ignored.
    void RegisterConvertingManagerInstance(const std::shared_ptr<AbstractConvertingManager>& converter);
    void ConvertFile(const ConvertationContext& context);
    // Resets every converter, in ascending order of kind.
    void Reset();
    // Stops the running requests of every converter; each ends through ConvertingFinished.
    void Stop();

signals:
    void ConvertingFinished(const Korvel::Rv::ConvertationContext& context,
                            Korvel::Rv::IConverterObserver::StopReason reason);

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
