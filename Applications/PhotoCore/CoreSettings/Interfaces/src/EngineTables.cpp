#include <Korvel/PhotoCore/EngineTables.h>
#include <Korvel/PhotoCore/TileSettings.h>

#include <Korvel/PhotoUtil/Settings.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>

namespace Korvel::PhotoCore
{
const std::string Helpers::IApplyEffectHelper::ALPHA_HELPER = "applyEffectAlphaHelper";

const std::vector<PixFmt>& Const::CorePixelFormats()
{
    static const std::vector<PixFmt> formats{PIX_FMT_RGB24, PIX_FMT_BGRA, PIX_FMT_BGR0};
    return formats;
}

const SettingsCore& EngineTables::EmptySettings()
{
    static const SettingsCore settings;
    return settings;
}

const std::vector<std::string>& EngineTables::ProcessEffectSpecial()
{
    static const std::vector<std::string> classIds{TileSettingsStub::CLASS_ID,
                                                   Proc::SettingsEffectRemoveBackground::CLASS_ID};
    return classIds;
}

const std::map<std::uint8_t, Proc::Color>& EngineTables::BrushPalette()
{
    static const std::map<std::uint8_t, Proc::Color> palette{
        {89, Proc::Color(255, 255, 0, 0)},   {90, Proc::Color(18, 255, 46, 90)}, {91, Proc::Color(255, 0, 0, 90)},
        {92, Proc::Color(0, 159, 255, 90)},  {88, Proc::Color::Transparent()},  {255, Proc::Color::Black(0)},
    };
    return palette;
}

const std::map<int, std::string>& EngineTables::Exif2FFCompressionMapping()
{
    namespace Tiff = PhotoUtil::Settings::SaveOptions::Tiff;
    static const std::map<int, std::string> mapping{
        {1, Tiff::VAL_COMPRESSION_ALGORITHM_RAW},          {5, Tiff::VAL_COMPRESSION_ALGORITHM_LZW},
        {32908, Tiff::VAL_COMPRESSION_ALGORITHM_LZW},      {32946, Tiff::VAL_COMPRESSION_ALGORITHM_DEFLATE},
        {2, Tiff::VAL_COMPRESSION_ALGORITHM_PACKBITS},     {32766, Tiff::VAL_COMPRESSION_ALGORITHM_PACKBITS},
        {32771, Tiff::VAL_COMPRESSION_ALGORITHM_PACKBITS}, {32773, Tiff::VAL_COMPRESSION_ALGORITHM_PACKBITS},
        {32809, Tiff::VAL_COMPRESSION_ALGORITHM_PACKBITS}, {32896, Tiff::VAL_COMPRESSION_ALGORITHM_PACKBITS},
        {34676, Tiff::VAL_COMPRESSION_ALGORITHM_PACKBITS},
    };
    return mapping;
}
}
