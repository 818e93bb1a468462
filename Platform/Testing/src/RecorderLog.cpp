#include <Lumetra/Testing/RecorderLog.h>

#include <QRegularExpression>

namespace Lumetra::Testing
{
int MissedFrameSlots(const QString& log)
{
    static const QRegularExpression said("(\\d+) frame slots missed by late grabs");
    int missed = 0;
    for (auto match = said.globalMatch(log); match.hasNext();)
        missed = match.next().captured(1).toInt();
    return missed;
}
}
