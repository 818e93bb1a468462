#pragma once

#include <Korvel/Exception.h>

#include <string>

namespace Korvel::Rv::FileSystem
{
// A file-system failure of a converter's preparation, naming the path it concerns.
class Exception : public Korvel::Exception
{
public:
    explicit Exception(const std::string& path) : Korvel::Exception(path), m_path(path) {}
    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
};

// The destination folder is missing and cannot be created.
class DestinationDirNotExist : public Exception
{
public:
    using Exception::Exception;
};
}
