// Feeds arbitrary bytes to the update feed parser and, as text, to the version reader. Every
// accepted version must read back the same from its own text, compare equal to itself and never
// be both newer and older than another accepted version. Crashes, sanitizer reports and broken
// properties are findings.

#include "UpdateFeed.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Korvel::App;

namespace
{
void Check(bool property)
{
    if (!property)
        std::abort();
}

QString Text(const Korvel::Core::Version& version)
{
    return QString::fromStdString(Korvel::Core::Util::VersionToString(version, 0, "."));
}

void CheckVersion(const Korvel::Core::Version& version, const Korvel::Core::Version& other)
{
    const auto again = ParseFeedVersion(Text(version));
    Check(again.has_value() && *again == version);
    Check(!IsNewerVersion(version, version));
    Check(!(IsNewerVersion(version, other) && IsNewerVersion(other, version)));
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QString error;
    const auto feed = ParseUpdateFeed(bytes, &error);
    const Korvel::Core::Version reference(1, 2, 3, 4);
    if (feed)
    {
        CheckVersion(feed->version, reference);
        IsWebAddress(feed->url);
    }
    else
    {
        Check(!error.isEmpty());
    }

    // The same bytes as a version text, split in two at the first comma to get a pair.
    const QString text = QString::fromUtf8(bytes);
    const int comma = text.indexOf(QLatin1Char(','));
    const auto first = ParseFeedVersion(comma < 0 ? text : text.left(comma));
    const auto second = comma < 0 ? std::optional<Korvel::Core::Version>() : ParseFeedVersion(text.mid(comma + 1));
    if (first)
        CheckVersion(*first, second ? *second : reference);
    return 0;
}
