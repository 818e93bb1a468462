/*
 * Holds an image's resolution for callers to set and read, and makes the same kind of helper
 * whatever format name, path or blob is given.
 */
#include <Korvel/PhotoCore/FormatHelper.h>

namespace Korvel::PhotoCore::Helpers
{
const int FormatHelper::RESOLUTION_DEFAULT = 72;

FormatHelper* FormatHelper::Create(const std::string&, const ioPath&)
{
    return new FormatHelper();
}

FormatHelper* FormatHelper::Create(const std::string&, const boost::intrusive_ptr<IBlob>&)
{
    return new FormatHelper();
}

FormatHelper::FormatHelper(const boost::intrusive_ptr<IBlob>& blob) : m_blob(blob) {}

// The reference points into the helper, so it shows later changes and must not outlive it.
const FormatHelper::Resolution& FormatHelper::GetResolution() const
{
    return m_resolution;
}

void FormatHelper::SetResolution(const Resolution& resolution)
{
    m_resolution = resolution;
}
}
