/*
 * Chooses the pixel format to convert to from an ordered list of targets, where earlier entries
 * win.
 */
#include <Korvel/Proc/SettingsColorspaceConverter.h>

#include <Korvel/PixFmtDescription.h>

#include <algorithm>

namespace Korvel::Proc
{
const std::string SettingsColorspaceConverter::CLASS_ID = "COLORSPACE_CONVERTER_S";

namespace
{
bool HasAlpha(PixFmt format)
{
    // A format without a description counts as having no alpha.
    const PixFmtDescription* description = PixFmtDescription::FindOrNull(format);
    return description && description->HasAlpha();
}
}

PixFmt SettingsColorspaceConverter::ChooseTargetFormat(PixFmt source) const
{
    if (m_targetFormats.empty())
        return PIX_FMT_NONE;
    // A listed source format is kept wherever it stands in the list.
    if (std::find(m_targetFormats.begin(), m_targetFormats.end(), source) != m_targetFormats.end())
        return source;
    if (m_keepAlpha && HasAlpha(source))
    {
        const auto withAlpha = std::find_if(m_targetFormats.begin(), m_targetFormats.end(), HasAlpha);
        if (withAlpha != m_targetFormats.end())
            return *withAlpha;
    }
    // Also reached when alpha should be kept but no target has it.
    return m_targetFormats.front();
}
}
