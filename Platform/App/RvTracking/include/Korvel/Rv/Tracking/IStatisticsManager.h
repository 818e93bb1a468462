#pragma once

class QObject;

namespace Korvel::Rv::Tracking
{
// Turns what the user does with actions and windows into usage events.
class IStatisticsManager
{
public:
    virtual ~IStatisticsManager() = default;
    virtual void AttachAllTopLevelWindows() = 0;
    virtual void AttachQObject(QObject* object) = 0;
    virtual void AttachQObject(QObject* object, QObject* context) = 0;
    virtual void AttachInstances() = 0;
};
}
