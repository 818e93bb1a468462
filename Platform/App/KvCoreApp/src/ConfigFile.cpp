/*
 * Parses the whole file once, during construction, into a list of key and value pairs in file
 * order, and answers each query by searching that list. The list is not changed afterwards.
 */
#include "Korvel/App/ConfigFile.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <utility>

namespace Korvel::App
{
namespace
{
const char DEFAULT_SECTION[] = "Customization";

// Removes one enclosing pair only. The size check keeps a lone quote character from counting as
// both the opening and the closing one.
QString Unquoted(const QString& value)
{
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        return value.mid(1, value.size() - 2);
    return value;
}
}

struct ConfigFile::Impl
{
    Korvel::ioPath path;
    // Full keys ("Section/key" or "key") with their values, in file order.
    std::vector<std::pair<std::string, std::string>> entries;

    // The first match wins when a key is repeated, although GetKeys() lists each occurrence.
    const std::string* Find(const std::string& fullKey) const
    {
        for (const auto& [key, value] : entries)
            if (key == fullKey)
                return &value;
        return nullptr;
    }

    const std::string* Lookup(const std::string& key) const
    {
        if (const std::string* value = Find(key))
            return value;
        // "GetProductId" is tried as it stands, then as "Customization/GetProductId". A key that
        // already names a section gets no second try.
        if (key.find('/') == std::string::npos)
            return Find(std::string(DEFAULT_SECTION) + "/" + key);
        return nullptr;
    }

    void Parse(const QString& text)
    {
        QString section;
        for (QString line : text.split('\n'))
        {
            // Also drops the carriage return of files with Windows line ends.
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
                continue;
            if (line.startsWith('[') && line.endsWith(']'))
            {
                section = line.mid(1, line.size() - 2).trimmed();
                continue;
            }
            const int equals = line.indexOf('=');
            // Skips lines with no equals sign or nothing before it. The first sign separates, so
            // "a=b=c" gives key "a" and value "b=c".
            if (equals <= 0)
                continue;
            const QString key = line.left(equals).trimmed();
            const QString value = Unquoted(line.mid(equals + 1).trimmed());
            const QString fullKey = section.isEmpty() ? key : section + "/" + key;
            entries.emplace_back(fullKey.toStdString(), value.toStdString());
        }
    }
};

ConfigFile::ConfigFile(const Korvel::ioPath& path)
    : m_impl(new Impl{path, {}})
{
    // QFile opens resource paths (":/...") as well as ordinary ones.
    QFile file(QString::fromStdString(path.utf8string()));
    if (!file.open(QIODevice::ReadOnly))
        BOOST_THROW_EXCEPTION(OpenFileError() << Korvel::TagDescription("Cannot open " + path.utf8string())
                                              << Korvel::TagFilename(path.utf8string()));
    m_impl->Parse(QString::fromUtf8(file.readAll()));
}

ConfigFile::~ConfigFile() = default;

const Korvel::ioPath& ConfigFile::GetPath() const
{
    return m_impl->path;
}

bool ConfigFile::Contains(const std::string& key) const
{
    return m_impl->Lookup(key) != nullptr;
}

std::string ConfigFile::GetString(const std::string& key) const
{
    const std::string* value = m_impl->Lookup(key);
    // An absent key and an empty value look alike here; Contains() tells them apart.
    return value ? *value : std::string();
}

std::vector<std::string> ConfigFile::GetKeys(const std::string& section) const
{
    // The slash keeps section "Custom" from matching keys of "Customization".
    const std::string prefix = section + "/";
    std::vector<std::string> keys;
    for (const auto& entry : m_impl->entries)
        if (entry.first.compare(0, prefix.size(), prefix) == 0)
            keys.push_back(entry.first.substr(prefix.size()));
    return keys;
}
}
