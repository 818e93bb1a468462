#pragma once

#include <Korvel/Rv/Converting/ConvertationContext.h>
#include <Korvel/Rv/Converting/ConverterType.h>
#include <Korvel/Rv/Converting/IConverterObserver.h>

#include <QObject>

namespace Korvel::Rv
{
// One kind of converter. Convert starts a request and returns; its end comes through
// ConvertationFinished, once per request, with the converter's copy of the request (its target
// is the file actually written).
class AbstractConvertingManager : public QObject
{
    Q_OBJECT
public:
    ~AbstractConvertingManager() override;

    virtual ConverterType GetType() const = 0;
    virtual void Convert(const ConvertationContext& context) = 0;
    // Makes the converter ready for the next request; nothing by default.
    virtual void Reset();
    // Stops the running request, which then ends with StoppedByUser; nothing by default.
    virtual void Stop();

signals:
    void ConvertationFinished(const Korvel::Rv::ConvertationContext& context,
                              Korvel::Rv::IConverterObserver::StopReason reason);
};
}

Q_DECLARE_METATYPE(Korvel::Rv::ConvertationContext)
Q_DECLARE_METATYPE(Korvel::Rv::IConverterObserver::StopReason)
