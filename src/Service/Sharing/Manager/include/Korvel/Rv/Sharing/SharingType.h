/*
 * Numbers the sharing targets with fixed values and declares the enum as a meta-type, so a
 * QVariant can hold it.
 */
#pragma once

#include <QMetaType>

#include <cstdint>

namespace Korvel::Rv::Service::Sharing
{
// The sharing targets.
enum class Type : std::int32_t
{
    KorvelCloud = 0,
    WhatsApp = 1,
    Telegram = 2,
    Mailto = 3,
    YouTube = 4,
    GoogleDrive = 5,
};

inline int Number(Type type)
{
    return static_cast<int>(type);
}
}

Q_DECLARE_METATYPE(Korvel::Rv::Service::Sharing::Type)
