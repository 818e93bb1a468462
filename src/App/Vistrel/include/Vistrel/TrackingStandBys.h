#pragma once

#include "Korvel/Rv/Tracking/IRvTracker.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"

namespace Korvel::Rv::Tracking
{
// Stand-by tracker for a container without the tracker chain: drops every event.
class StubRvTracker : public IRvTracker
{
public:
    void Track(const Event&) override {}
};

// Stand-by statistics manager for a container without the real one: attaches nothing.
class StubStatisticsManager : public IStatisticsManager
{
public:
    void AttachAllTopLevelWindows() override {}
    void AttachQObject(QObject*) override {}
    void AttachQObject(QObject*, QObject*) override {}
    void AttachInstances() override {}
};
}
