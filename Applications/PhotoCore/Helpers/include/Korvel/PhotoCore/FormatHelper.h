#pragma once

#include <Korvel/IBlob.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <utility>

namespace Korvel::PhotoCore::Helpers
{
// The resolution an image format stores, for images whose metadata tell none. No format is read
// here: every helper holds (72, 1) until it is told another pair.
class FormatHelper
{
public:
    using Resolution = std::pair<int, int>;

    static const int RESOLUTION_DEFAULT; // 72

    // New helpers, owned by the caller; the format and its file or blob are not read.
    static FormatHelper* Create(const std::string& format, const ioPath& path);
    static FormatHelper* Create(const std::string& format, const boost::intrusive_ptr<IBlob>& blob);

    FormatHelper() = default;
    explicit FormatHelper(const boost::intrusive_ptr<IBlob>& blob);
    virtual ~FormatHelper() = default;

    virtual const Resolution& GetResolution() const;
    virtual void SetResolution(const Resolution& resolution);

private:
    Resolution m_resolution{RESOLUTION_DEFAULT, 1};
    boost::intrusive_ptr<IBlob> m_blob;
};
}
