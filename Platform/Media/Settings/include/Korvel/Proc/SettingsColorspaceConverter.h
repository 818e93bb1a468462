#pragma once

#include <Korvel/PixFmt.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/SettingsT.h>

#include <string>
#include <vector>

namespace Korvel::Proc
{
// Settings of the colour-space converter effect: the pixel formats its output may have.
//
// A frame whose format is in the list passes unchanged. Any other frame is converted to the
// first listed format; when the source has an alpha channel and `keepAlpha` is set, it goes to
// the first listed format with alpha instead (if the list has one). Alpha that is dropped is
// composited over the pad colour. An empty list means "no conversion".
class SettingsColorspaceConverter : public SettingsT<SettingsColorspaceConverter>
{
public:
    static const std::string CLASS_ID; // "COLORSPACE_CONVERTER_S"

    SettingsColorspaceConverter() = default;
    SettingsColorspaceConverter(std::vector<PixFmt> targetFormats, bool keepAlpha)
        : m_targetFormats(std::move(targetFormats)), m_keepAlpha(keepAlpha)
    {
    }

    const std::vector<PixFmt>& GetTargetFormats() const { return m_targetFormats; }
    void SetTargetFormats(std::vector<PixFmt> formats) { m_targetFormats = std::move(formats); }
    bool GetKeepAlpha() const { return m_keepAlpha; }
    void SetKeepAlpha(bool keepAlpha) { m_keepAlpha = keepAlpha; }
    const Color& GetPadColor() const { return m_padColor; }
    void SetPadColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) { m_padColor = Color(red, green, blue); }

    // The output format for a source of `source` format: the source itself when listed, else as
    // described above. PIX_FMT_NONE when the list is empty.
    PixFmt ChooseTargetFormat(PixFmt source) const;

    friend bool operator==(const SettingsColorspaceConverter& a, const SettingsColorspaceConverter& b)
    {
        return a.m_targetFormats == b.m_targetFormats && a.m_keepAlpha == b.m_keepAlpha && a.m_padColor == b.m_padColor;
    }

private:
    std::vector<PixFmt> m_targetFormats;
    bool m_keepAlpha = false;
    Color m_padColor = Color(0, 0, 0);
};
}
