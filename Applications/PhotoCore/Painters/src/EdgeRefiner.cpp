// The colour model of the edge-refine brush. Every colour of the picture collects evidence from
// the softened selection under it: positive where it lies mostly inside, negative outside. The
// band's pixels take the logistic curve of their colour's evidence, then a wide blur.

#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrushRefineRemoveBackground.h>

#include <Korvel/PhotoCore/IPhotoCoreBrush.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/PixFmt.h>
#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectBlur.h>

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvel::PhotoCore::Painters
{
namespace
{
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;
using ConstFramePtr = boost::intrusive_ptr<const Proc::IDataVideo>;
using EdgeRefiner = PhotoCorePainterSelBrushRefineRemoveBackground::EdgeRefiner;

constexpr std::uint8_t REFINE_BAND = IPhotoCoreBrush::INDEX_SELECT_REFINE_EDGE;
constexpr double NARROW_BLUR = 1.0;
constexpr double WIDE_BLUR = 5.0;
// Beyond this distance the wide blur's kernel has no weight: blurring the painted rectangle with
// this margin gives the rectangle what blurring the whole mask gives it.
constexpr std::uint32_t WIDE_BLUR_REACH = 4 * static_cast<std::uint32_t>(WIDE_BLUR) + 1;
constexpr std::uint32_t COLOUR_COUNT = 1u << 24;

boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateRefineEffect(const std::string& classId)
{
    const auto factory = Core::CoreManager::Instance()->GetEffectFactory();
    return factory->CreateOneInputEffectVideo(classId, Proc::ImplNames::DEFAULT, nullptr);
}

void BlurInPlace(Proc::IOneInputEffectVideo& blur, FramePtr& frame, double size)
{
    blur.SetSettings(Proc::SettingsEffectBlur(Proc::SettingsEffectBlur::ALGORITHM_GAUSSIAN, size, size));
    blur.Process(frame);
}

// The colour of three bytes as a table index; the model only needs the same colour to give the
// same index, so the byte order of the picture's format does not matter.
inline std::uint32_t ColourKey(const std::uint8_t* pixel)
{
    return std::uint32_t(pixel[0]) << 16 | std::uint32_t(pixel[1]) << 8 | pixel[2];
}

// Evidence per colour: a table over every 24-bit colour (the colours are its keys, and a picture
// of 12 MP holds millions of them), with the list of the colours seen.
class ColourModel
{
public:
    ColourModel() : m_evidence(new float[COLOUR_COUNT]()), m_seen(COLOUR_COUNT / 64) {}

    // Adds the evidence of a softened selection value s: 2 s - 255, kept in units of 1/255.
    void Add(std::uint32_t key, std::uint8_t s)
    {
        std::uint64_t& word = m_seen[key >> 6];
        const std::uint64_t bit = std::uint64_t(1) << (key & 63);
        if (!(word & bit))
        {
            word |= bit;
            m_keys.push_back(key);
        }
        m_evidence[key] += float(2 * int(s) - 255);
    }

    // Turns every colour's evidence v into 1 / (1 + exp(-v scale)).
    void ToProbabilities()
    {
        std::vector<float> magnitudes;
        magnitudes.reserve(m_keys.size());
        for (const std::uint32_t key : m_keys)
            magnitudes.push_back(std::fabs(m_evidence[key]) / 255.0f);
        double median = 0.0;
        if (!magnitudes.empty())
        {
            const auto middle = magnitudes.begin() + std::ptrdiff_t(magnitudes.size() / 2);
            std::nth_element(magnitudes.begin(), middle, magnitudes.end());
            median = *middle;
        }
        const double scale = EdgeRefiner::Scale(median);
        for (const std::uint32_t key : m_keys)
        {
            const double v = double(m_evidence[key]) / 255.0;
            m_evidence[key] = float(1.0 / (1.0 + std::exp(-v * scale)));
        }
    }

    // After ToProbabilities: the selection value of a colour.
    std::uint8_t Value(std::uint32_t key) const { return static_cast<std::uint8_t>(double(m_evidence[key]) * 255.0); }

private:
    std::unique_ptr<float[]> m_evidence;
    std::vector<std::uint64_t> m_seen;
    std::vector<std::uint32_t> m_keys;
};

void CheckRefineInputSize(const Proc::IDataVideo& frame, const Conf::FrameInfo& size, const char* what)
{
    const Conf::FrameInfo info = frame.GetFrameInfo();
    if (info.width == size.width && info.height == size.height)
        return;
    boost::throw_exception(AddStack(PhotoCoreException(std::string("The ") + what + " to refine is " +
                                                       std::to_string(info.width) + "x" + std::to_string(info.height) +
                                                       ", the picture " + std::to_string(size.width) + "x" +
                                                       std::to_string(size.height)))
                               << TagPhotoCoreErrorCode(PhotoCoreError::MaskSizeMismatch),
                           BOOST_CURRENT_LOCATION);
}
}

EdgeRefiner::EdgeRefiner()
    : m_converter(CreateRefineEffect(Proc::SettingsColorspaceConverter::CLASS_ID)),
      m_blur(CreateRefineEffect(Proc::SettingsEffectBlur::CLASS_ID))
{
    Proc::SettingsColorspaceConverter settings({PIX_FMT_RGB24, PIX_FMT_BGR24}, true);
    settings.SetPadColor(255, 255, 255);
    m_converter->SetSettings(settings);
}

double EdgeRefiner::Scale(double median)
{
    if (!(median > 0.0) || !std::isfinite(median))
        return 1.0;
    return std::pow(10.0, 1.0 - std::trunc(std::log10(2.0 * median)));
}

FramePtr EdgeRefiner::Process(const ConstFramePtr& band, const ConstFramePtr& alpha, const ConstFramePtr& image,
                              Proc::CropInfo rect)
{
    const Conf::FrameInfo size = image->GetFrameInfo();
    CheckRefineInputSize(*band, size, "band");
    CheckRefineInputSize(*alpha, size, "selection");
    rect.right = std::min(rect.right, size.width);
    rect.bottom = std::min(rect.bottom, size.height);

    FramePtr result = alpha->Copy(Proc::IDataVideo::COPY_DEEP);
    if (rect.IsEmpty())
        return result;
    FramePtr colours = image->Copy(Proc::IDataVideo::COPY_FOR_READING);
    m_converter->Process(colours);

    // The colour model over the whole picture, from the selection softened a little.
    FramePtr soft = result->Copy(Proc::IDataVideo::COPY_DEEP);
    BlurInPlace(*m_blur, soft, NARROW_BLUR);
    ColourModel model;
    {
        const auto pixels = static_cast<const Proc::IDataVideo&>(*colours).GetPlane(0);
        const auto softPlane = static_cast<const Proc::IDataVideo&>(*soft).GetPlane(0);
        for (std::uint32_t y = 0; y < size.height; ++y)
        {
            const std::uint8_t* pixel = pixels.GetRow(y);
            const std::uint8_t* s = softPlane.GetRow(y);
            for (std::uint32_t x = 0; x < size.width; ++x, pixel += 3)
                model.Add(ColourKey(pixel), s[x]);
        }
    }
    model.ToProbabilities();

    // The band takes its colours' values.
    const auto bandPlane = band->GetPlane(0);
    auto resultPlane = result->GetPlane(0);
    {
        const auto pixels = static_cast<const Proc::IDataVideo&>(*colours).GetPlane(0);
        for (std::uint32_t y = rect.top; y < rect.bottom; ++y)
        {
            const std::uint8_t* b = bandPlane.GetRow(y);
            const std::uint8_t* pixel = pixels.GetRow(y);
            std::uint8_t* w = resultPlane.GetRow(y);
            for (std::uint32_t x = rect.left; x < rect.right; ++x)
                if (b[x] == REFINE_BAND)
                    w[x] = model.Value(ColourKey(pixel + 3 * std::size_t(x)));
        }
    }

    // Then the wide blur of that, over the band only. The rectangle is blurred with a margin
    // wide enough that it gets what a blur of the whole mask would give it.
    const Proc::CropInfo reach{rect.left > WIDE_BLUR_REACH ? rect.left - WIDE_BLUR_REACH : 0,
                               std::min(size.width, rect.right + WIDE_BLUR_REACH),
                               rect.top > WIDE_BLUR_REACH ? rect.top - WIDE_BLUR_REACH : 0,
                               std::min(size.height, rect.bottom + WIDE_BLUR_REACH)};
    FramePtr part = result->Copy(Proc::IDataVideo::COPY_FOR_READING);
    part->Crop(reach.left, reach.top, reach.GetWidth(), reach.GetHeight());
    FramePtr smooth = part->Copy(Proc::IDataVideo::COPY_DEEP);
    BlurInPlace(*m_blur, smooth, WIDE_BLUR);
    const auto smoothPlane = static_cast<const Proc::IDataVideo&>(*smooth).GetPlane(0);
    for (std::uint32_t y = rect.top; y < rect.bottom; ++y)
    {
        const std::uint8_t* b = bandPlane.GetRow(y);
        const std::uint8_t* r = smoothPlane.GetRow(y - reach.top) - reach.left;
        std::uint8_t* w = resultPlane.GetRow(y);
        for (std::uint32_t x = rect.left; x < rect.right; ++x)
            if (b[x] == REFINE_BAND)
                w[x] = r[x];
    }
    return result;
}
}
