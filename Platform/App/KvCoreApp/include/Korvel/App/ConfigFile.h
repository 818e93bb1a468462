#pragma once

#include "Korvel/Exception.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/ioPath.h"

#include <string>
#include <vector>

namespace Korvel::App
{
// Read-only INI text: "[Section]" lines open a section, "key=value" lines hold values, lines
// starting with ';' or '#' are comments; blanks around keys and values are ignored and a value
// may be enclosed in double quotes. A key is addressed as "Section/key"; a key without a
// section part names a key before the first section or, failing that, one of [Customization].
class ConfigFile
{
public:
    struct OpenFileError : virtual Korvel::Exception
    {
    };

    // Reads the file (a path, or a Qt resource path starting with ":/"); throws OpenFileError
    // when it cannot be read.
    explicit ConfigFile(const Korvel::ioPath& path);
    ~ConfigFile();

    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;

    const Korvel::ioPath& GetPath() const;
    bool Contains(const std::string& key) const;
    // The value, or an empty text when the key is absent.
    std::string GetString(const std::string& key) const;
    // Keys of one section, in file order.
    std::vector<std::string> GetKeys(const std::string& section) const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
