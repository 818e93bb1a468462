/*
 * Translates position texts into single flags through a lookup table.
 */
#include <Korvel/VovudEro/Position.h>

#include <QHash>

namespace Korvel::VovudEro
{
Position PositionFromString(const QString& text)
{
    // Built once, on the first call; a new Position value needs its own row or its text yields
    // None.
    static const QHash<QString, Position> positions{
        {QStringLiteral("Position::None"), Position::None},
        {QStringLiteral("Position::Bottom"), Position::Bottom},
        {QStringLiteral("Position::Top"), Position::Top},
        {QStringLiteral("Position::Left"), Position::Left},
        {QStringLiteral("Position::Right"), Position::Right},
    };
    return positions.value(text, Position::None);
}
}
