// A process with a usage-event manager: MixpanelQueueProbe <queue file> <track address> <events>
// sends the given number of events ("<track address>/track/?data=event<i>") and then runs until
// it is ended, sending whatever its queue holds from earlier runs.

#include "MixpanelTracker/MixpanelTrackerManager.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4)
    {
        std::fprintf(stderr, "usage: MixpanelQueueProbe <queue file> <track address> <events>\n");
        return 2;
    }
    Korvel::Rv::Service::MixpanelTracker::MixpanelTrackerManager manager([] { return true; }, arguments[1]);
    const int events = arguments[3].toInt();
    for (int i = 0; i < events; ++i)
        manager.SendEventToMixpanel(arguments[2] + QStringLiteral("/track/?data=event%1").arg(i));
    std::fprintf(stderr, "probe running\n");
    return application.exec();
}
