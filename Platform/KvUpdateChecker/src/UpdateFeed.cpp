/*
 * Turns the bytes of an update feed into an UpdateFeed, and holds the version and address checks
 * that go with it. ParseUpdateFeed requires a JSON object with a well-formed "version" string,
 * while "url" and "notes" may be missing. The first problem found ends the parse with no feed and
 * a reason in the error string. The url is taken as it stands, so a caller must pass it to
 * IsWebAddress before opening it.
 */
#include "UpdateFeed.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>
#include <QUrl>

namespace Korvel::App
{
namespace
{
// The largest part, 999999999, fits a 32-bit int, so toInt() cannot overflow; a tenth digit could.
constexpr int MAX_PART_DIGITS = 9;

// Replaces absent parts with 0 so that versions of different length compare equal when only zeros
// are missing: 2.1 then equals 2.1.0.
Core::Version Normalized(Core::Version version)
{
    for (std::size_t part = 0; part < Core::Version::PARTS; ++part)
        if (version[part] == Core::Version::ABSENT)
            version[part] = 0;
    return version;
}

// A missing or null member counts as success and leaves the value untouched; only a member of
// another type, such as a number, fails and sets the error.
bool OptionalString(const QJsonObject& object, const char* key, QString* value, QString* error)
{
    const QJsonValue member = object.value(QLatin1String(key));
    if (member.isUndefined() || member.isNull())
        return true;
    if (!member.isString())
    {
        *error = QStringLiteral("\"%1\" is not a string").arg(QLatin1String(key));
        return false;
    }
    *value = member.toString();
    return true;
}
}

// Splitting keeps empty parts, so "", "1..2" and "1." are all refused by the empty check below.
std::optional<Core::Version> ParseFeedVersion(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.size() > static_cast<int>(Core::Version::PARTS))
        return std::nullopt;
    Core::Version version;
    for (int index = 0; index < parts.size(); ++index)
    {
        const QString& part = parts[index];
        if (part.isEmpty() || part.size() > MAX_PART_DIGITS)
            return std::nullopt;
        // Only ASCII digits pass, which rules out signs, spaces and suffixes such as "3-beta".
        for (const QChar digit : part)
            if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
                return std::nullopt;
        version[static_cast<std::size_t>(index)] = part.toInt();
    }
    return version;
}

bool IsNewerVersion(const Core::Version& offered, const Core::Version& installed)
{
    return Normalized(offered) > Normalized(installed);
}

bool IsWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

std::optional<UpdateFeed> ParseUpdateFeed(const QByteArray& body, QString* error)
{
    QString reason;
    // A caller may pass null for the error; the local string then takes the reason, and the code
    // below can write without checking.
    if (!error)
        error = &reason;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
    {
        *error = QStringLiteral("not JSON: %1").arg(parseError.errorString());
        return std::nullopt;
    }
    if (!document.isObject())
    {
        *error = QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const QJsonValue version = object.value(QLatin1String("version"));
    if (!version.isString())
    {
        *error = QStringLiteral("no \"version\" string");
        return std::nullopt;
    }
    UpdateFeed feed;
    feed.versionText = version.toString();
    const auto parsed = ParseFeedVersion(feed.versionText);
    if (!parsed)
    {
        *error = QStringLiteral("malformed version");
        return std::nullopt;
    }
    feed.version = *parsed;
    // The url is checked first, so if both members have the wrong type only the url is reported.
    if (!OptionalString(object, "url", &feed.url, error) || !OptionalString(object, "notes", &feed.notes, error))
        return std::nullopt;
    return feed;
}
}
