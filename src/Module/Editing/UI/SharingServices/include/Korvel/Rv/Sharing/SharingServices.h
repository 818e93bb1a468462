#pragma once

#include <Korvel/Rv/Sharing/SharingType.h>

#include <QCoreApplication>
#include <QMap>
#include <QPair>
#include <QString>

#include <functional>
#include <utility>

namespace Korvel::Rv::Service::Sharing
{
// A target's button: its identifier (the button's object name) and the getter of its text,
// translated at every call.
using SharingInfo = QPair<QString, std::function<QString()>>;
using SharingServicesTable = QMap<Type, SharingInfo>;

namespace Detail
{
inline SharingInfo MakeSharingInfo(const char* identifier, const char* text)
{
    return {QString::fromLatin1(identifier), [text] { return QCoreApplication::translate("SharingService", text); }};
}
}

namespace KorvelCloud
{
inline std::pair<Type, SharingInfo> GetSharingInfo()
{
    return {Type::KorvelCloud, Detail::MakeSharingInfo("KorvelCloud", QT_TRANSLATE_NOOP("SharingService", "Get link"))};
}
}

namespace WhatsApp
{
inline std::pair<Type, SharingInfo> GetSharingInfo()
{
    return {Type::WhatsApp, Detail::MakeSharingInfo("WhatsApp", QT_TRANSLATE_NOOP("SharingService", "WhatsApp"))};
}
}

namespace Telegram
{
inline std::pair<Type, SharingInfo> GetSharingInfo()
{
    return {Type::Telegram, Detail::MakeSharingInfo("Telegram", QT_TRANSLATE_NOOP("SharingService", "Telegram"))};
}
}

namespace Mailto
{
inline std::pair<Type, SharingInfo> GetSharingInfo()
{
    return {Type::Mailto, Detail::MakeSharingInfo("Mailto", QT_TRANSLATE_NOOP("SharingService", "Mail To"))};
}
}

namespace GoogleDrive
{
inline std::pair<Type, SharingInfo> GetSharingInfo()
{
    return {Type::GoogleDrive,
            Detail::MakeSharingInfo("GoogleDrive", QT_TRANSLATE_NOOP("SharingService", "Google Drive"))};
}
}

// A QMap runs in ascending type order, so a row built from a table follows the type numbers.
static const SharingServicesTable SHARING_SERVICES_IMAGE = {
    KorvelCloud::GetSharingInfo(), WhatsApp::GetSharingInfo(), Telegram::GetSharingInfo(),
    Mailto::GetSharingInfo(), GoogleDrive::GetSharingInfo()};

static const SharingServicesTable SHARING_SERVICES_VIDEO = {
    KorvelCloud::GetSharingInfo(),
    WhatsApp::GetSharingInfo(),
    Telegram::GetSharingInfo(),
    Mailto::GetSharingInfo(),
    {Type::YouTube, Detail::MakeSharingInfo("YouTube", QT_TRANSLATE_NOOP("SharingService", "YouTube"))},
    GoogleDrive::GetSharingInfo()};

static const SharingServicesTable SHARING_SERVICES_AUDIO = {};
}
