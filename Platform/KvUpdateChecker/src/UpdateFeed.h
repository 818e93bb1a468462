#pragma once

#include "Korvel/Core/Version.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Korvel::App
{
// The update feed: a JSON object with the newest version ("1.2.3", one to four decimal parts),
// and optionally the address of its download page and release notes.
struct UpdateFeed
{
    Core::Version version;
    QString versionText;
    QString url;
    QString notes;
};

// Reads a feed. Anything but an object with a well-formed "version" string (and, when present,
// "url" and "notes" strings) is refused with a reason in `error`.
std::optional<UpdateFeed> ParseUpdateFeed(const QByteArray& body, QString* error);

// One to four dot-separated decimal parts, each at most nine digits; nothing else.
std::optional<Core::Version> ParseFeedVersion(const QString& text);

// Whether `offered` is newer than `installed`; absent parts count as 0, so 1.2 equals 1.2.0.0.
bool IsNewerVersion(const Core::Version& offered, const Core::Version& installed);

// True for an absolute http or https address with a host: the only kind the check opens.
bool IsWebAddress(const QString& address);
}
