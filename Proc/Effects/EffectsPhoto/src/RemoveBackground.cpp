/*
 * Cuts a selected object out of a photo by running sub-effects over two frames, the cropped photo
 * and the cropped mask, which meet at the end when the mask becomes the alpha channel. SetSettings
 * prepares the blur and the two morphologies ahead of a run, while the resizer, blender and
 * converter get their settings right before they are used. ProcessInternalImpl fixes the order:
 * box, crop, mask refinement, colour adaptation, conversion, alpha insertion. The settings carry
 * data both ways: they steer the run and receive the selection's centre after it.
 */
#include "RemoveBackground.h"

#include <Korvel/PixFmt.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectAlphaInserter.h>
#include <Korvel/Proc/SettingsEffectBlur.h>
#include <Korvel/Proc/SettingsEffectImageBlender.h>
#include <Korvel/Proc/SettingsEffectMidEqualizer.h>
#include <Korvel/Proc/SettingsEffectMorphology.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Korvel::Proc
{
namespace
{
// Visits all pixels of plane 0 and widens the box by the position of each non-zero one. A mask of
// zeros leaves the box empty, which the caller has to test before it uses the size.
CropInfo SelectionBox(IDataVideo const& selection)
{
    CropInfo box = CropInfo::Empty();
    const Conf::FrameInfo info = selection.GetFrameInfo();
    const auto plane = selection.GetPlane(0);
    for (std::uint32_t y = 0; y < info.height; ++y)
    {
        std::uint8_t const* row = plane.GetRow(y);
        for (std::uint32_t x = 0; x < info.width; ++x)
            if (row[x] != 0)
                box.Apart(x, y);
    }
    return box;
}
}

// The sub-effects are created once and reused by later runs. There are two morphologies because
// their settings must coexist: one shrinks the mask by a fixed step for the smoothing, the other
// follows the morph setting.
RemoveBackground::RemoveBackground(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                   boost::intrusive_ptr<IFactoryDataVideo const> const& data)
    : EffectBaseVarInput(factory, data),
      m_converter(factory->CreateOneInputEffectVideo(SettingsColorspaceConverter::CLASS_ID, ImplNames::DEFAULT, nullptr)),
      m_resizer(factory->CreateOneInputEffectVideo(SettingsResizer::CLASS_ID, ImplNames::DEFAULT, nullptr)),
      m_blur(factory->CreateOneInputEffectVideo(SettingsEffectBlur::CLASS_ID, ImplNames::DEFAULT, nullptr)),
      m_smoothingMorphology(
          factory->CreateOneInputEffectVideo(SettingsEffectMorphology::CLASS_ID, ImplNames::DEFAULT, nullptr)),
      m_selectionMorphology(
          factory->CreateOneInputEffectVideo(SettingsEffectMorphology::CLASS_ID, ImplNames::DEFAULT, nullptr)),
      m_alphaExtractor(
          factory->CreateOneInputEffectVideo(SettingsEffectAlphaExtractor::CLASS_ID, ImplNames::DEFAULT, nullptr)),
      m_alphaInserter(
          factory->CreateTwoInputEffectVideo(SettingsEffectAlphaInserter::CLASS_ID, ImplNames::DEFAULT, nullptr)),
      m_imageBlender(
          factory->CreateTwoInputEffectVideo(SettingsEffectImageBlender::CLASS_ID, ImplNames::DEFAULT, nullptr)),
      m_midEqualizer(
          factory->CreateTwoInputEffectVideo(SettingsEffectMidEqualizer::CLASS_ID, ImplNames::DEFAULT, nullptr))
{
    // Does not depend on the effect's settings, so it is set once here and not in SetSettings.
    m_midEqualizer->SetSettings(static_cast<Settings const&>(SettingsEffectMidEqualizer(15)));
}

boost::intrusive_ptr<IVarInputEffectVideo>
RemoveBackground::Create(boost::intrusive_ptr<IEffectFactory const> const& factory,
                         boost::intrusive_ptr<IFactoryDataVideo const> const& data)
{
    return boost::intrusive_ptr<IVarInputEffectVideo>(new RemoveBackground(factory, data));
}

void RemoveBackground::SetSettings(SettingsEffectRemoveBackground const& settings)
{
    m_settings = settings;
    // A sub-effect is left unconfigured when its setting is 0. That works because
    // ProcessInternalImpl tests the same settings before it runs the blur or a morphology; the two
    // sets of conditions have to stay in step.
    if (settings.GetSmooth() != 0)
    {
        m_blur->SetSettings(static_cast<Settings const&>(SettingsEffectBlur(SettingsEffectBlur::ALGORITHM_GAUSSIAN, 1.0, 1.0)));
        m_smoothingMorphology->SetSettings(
            static_cast<Settings const&>(SettingsEffectMorphology(SettingsEffectMorphology::OPERATION_ERODE, 1)));
    }
    // The sign picks the operation and the magnitude its size: -3 erodes with 3, 3 dilates with 3.
    if (settings.GetMorph() != 0)
        m_selectionMorphology->SetSettings(static_cast<Settings const&>(SettingsEffectMorphology(
            settings.GetMorph() < 0 ? SettingsEffectMorphology::OPERATION_ERODE : SettingsEffectMorphology::OPERATION_DILATE,
            std::abs(settings.GetMorph()))));
}

boost::intrusive_ptr<IDataVideo>
RemoveBackground::ProcessInternalImpl(std::vector<boost::intrusive_ptr<IDataVideo>> const& inputs)
{
    // Both frames are dereferenced further down, so a missing entry and a null pointer are refused
    // alike.
    if (inputs.empty() || !inputs[0])
        Details::RefuseInput("The background removal needs a photo", BOOST_CURRENT_LOCATION);
    if (inputs.size() < 2 || !inputs[1])
        Details::RefuseInput("The background removal needs a selection mask", BOOST_CURRENT_LOCATION);
    boost::intrusive_ptr<IDataVideo> const& photo = inputs[0];
    boost::intrusive_ptr<IDataVideo> const& selection = inputs[1];
    const Conf::FrameInfo photoInfo = photo->GetFrameInfo();
    const Conf::FrameInfo selectionInfo = selection->GetFrameInfo();
    // The box is found in the mask but crops both frames, so the two must share one coordinate
    // system.
    if (photoInfo.width != selectionInfo.width || photoInfo.height != selectionInfo.height)
        Details::RefuseInput("The selection mask must have the photo's size", BOOST_CURRENT_LOCATION);

    // Measured on the selection as passed in, so the morphology changes neither the size of the
    // result nor the stored centre.
    const CropInfo box = SelectionBox(*selection);
    if (box.IsEmpty())
        Details::RefuseInput("Selection is empty", BOOST_CURRENT_LOCATION);
    const std::uint32_t width = box.GetWidth(), height = box.GetHeight();

    // The cut-out gets pixels of its own: the blender and the alpha inserter write into it.
    boost::intrusive_ptr<IDataVideo> result = photo->Copy(IDataVideo::COPY_SHARED);
    // Cropping the shared copy first means that the deep copy below duplicates the pixels of the
    // box and not the whole photo.
    result->Crop(box.left, box.top, width, height);
    result = result->Copy(IDataVideo::COPY_DEEP);

    // The morphology works in place, so it gets a copy of the selection.
    boost::intrusive_ptr<IDataVideo> mask = selection->Copy(m_settings.GetMorph() != 0 ? IDataVideo::COPY_DEEP
                                                                                       : IDataVideo::COPY_FOR_READING);
    // Runs before the crop, so that pixels at the edge of the box are processed with their real
    // neighbours around them.
    if (m_settings.GetMorph() != 0)
        m_selectionMorphology->Process(mask);
    mask->Crop(box.left, box.top, width, height);
    // The loop below writes into the mask, and without morphology it is still a reading copy of
    // the caller's selection. The deep copy gives it pixels of its own.
    mask = mask->Copy(IDataVideo::COPY_DEEP);

    // A second reference to the cut-out: the extractor may replace this pointer while result keeps
    // the picture. A null pointer afterwards is taken as a photo without alpha, and the mask stays
    // as it is.
    boost::intrusive_ptr<IDataVideo> alpha = result;
    m_alphaExtractor->Process(alpha);
    if (alpha)
    {
        const Conf::FrameInfo alphaInfo = alpha->GetFrameInfo();
        const auto maskPlane = mask->GetPlane(0);
        // The cast to const selects the read-only GetPlane, as the alpha values are just read.
        const auto alphaPlane = static_cast<IDataVideo const&>(*alpha).GetPlane(0);
        // Taking the smaller value means the selection cannot make a transparent photo pixel more
        // opaque: mask 200 over alpha 128 gives 128. The bounds keep to the area both planes
        // cover.
        for (std::uint32_t y = 0; y < std::min(alphaInfo.height, height); ++y)
        {
            std::uint8_t* row = maskPlane.GetRow(y);
            std::uint8_t const* alphaRow = alphaPlane.GetRow(y);
            for (std::uint32_t x = 0; x < std::min(alphaInfo.width, width); ++x)
                row[x] = std::min(row[x], alphaRow[x]);
        }
    }

    // Each layer shrinks the mask by a pixel: more layers than the photo's larger side only run longer.
    if (static_cast<long long>(m_settings.GetSmooth()) > std::max(photoInfo.width, photoInfo.height))
        Details::RefuseInput("The smoothing must not exceed the larger side of the photo", BOOST_CURRENT_LOCATION);
    if (m_settings.GetSmooth() > 0)
        SmoothMask(mask, m_settings.GetSmooth());

    // The background is optional, and an adapt value of 0 would blend nothing in. This step has to
    // precede the conversion and the alpha insertion, so that it works on the colours in the
    // photo's own format.
    if (inputs.size() > 2 && inputs[2] && m_settings.GetAdaptValue() != 0)
        AdaptColours(result, inputs[2]);

    // Converting first gives the frame an alpha channel to receive the mask, whatever format the
    // photo had.
    ConvertTo(result, PixFmt(28));
    m_alphaInserter->Process(result, mask);

    // The centre is stored as a fraction of the whole photo: a box from 100 to 300 in a photo 800
    // wide gives 200 / 800 = 0.25. AdaptColours reads the same two settings as the target
    // position, so these writes must stay behind it.
    m_settings.SetPositionX((box.left + box.right) * 0.5 / photoInfo.width);
    m_settings.SetPositionY((box.top + box.bottom) * 0.5 / photoInfo.height);
    return result;
}

// Averages the mask with `layers` successive shrinkings of it, then blurs the average inside a
// 2-pixel zero border. The sums are 32-bit, so any layer count is exact.
void RemoveBackground::SmoothMask(boost::intrusive_ptr<IDataVideo>& mask, int layers) const
{
    const Conf::FrameInfo info = mask->GetFrameInfo();
    const std::uint32_t width = info.width, height = info.height;
    // The product is formed in size_t, so that a large mask does not overflow 32 bits.
    std::vector<std::uint32_t> sum(static_cast<std::size_t>(width) * height, 0);
    // Captures the mask pointer by reference, so it reads the current frame even if the morphology
    // has replaced it.
    auto add = [&] {
        const auto plane = static_cast<IDataVideo const&>(*mask).GetPlane(0);
        for (std::uint32_t y = 0; y < height; ++y)
        {
            std::uint8_t const* row = plane.GetRow(y);
            for (std::uint32_t x = 0; x < width; ++x)
                sum[static_cast<std::size_t>(y) * width + x] += row[x];
        }
    };
    // The unshrunk mask counts as a layer too, hence the division by layers + 1 below. With 3
    // layers, a pixel of 255 that survives all shrinkings averages 1020 / 4 = 255, and one that
    // vanishes at the first gives 255 / 4 = 63, so the edge becomes a ramp.
    add();
    for (int i = 0; i < layers; ++i)
    {
        m_smoothingMorphology->Process(mask);
        add();
    }
    Conf::FrameInfo padded = info;
    padded.width = width + 4;
    padded.height = height + 4;
    padded.aspectX = padded.aspectY = 1;
    boost::intrusive_ptr<IDataVideo> tmp = m_factoryData->CreateDataVideo(PixFmt(8), padded);
    // Clears the whole frame, because the loop below fills just the inner part and the border must
    // be zero for the blur to fade towards it.
    tmp->Fill(Color::Black(0));
    {
        const auto plane = tmp->GetPlane(0);
        const std::uint32_t count = static_cast<std::uint32_t>(layers) + 1;
        for (std::uint32_t y = 0; y < height; ++y)
        {
            std::uint8_t* row = plane.GetRow(y + 2) + 2;
            for (std::uint32_t x = 0; x < width; ++x)
                row[x] = static_cast<std::uint8_t>(std::min<std::uint32_t>(sum[static_cast<std::size_t>(y) * width + x] / count, 255));
        }
    }
    m_blur->Process(tmp);
    // Removes the border again, so the caller gets back a mask of the size it passed in.
    tmp->Crop(2, 2, width, height);
    mask = tmp;
}

// Estimates which part of the background the cut-out will cover, brings that part to about the
// cut-out's size, equalises a version of the cut-out with it and blends this version over the
// original by the adapt value.
void RemoveBackground::AdaptColours(boost::intrusive_ptr<IDataVideo>& result,
                                    boost::intrusive_ptr<IDataVideo> const& background) const
{
    const Conf::FrameInfo info = result->GetFrameInfo(), backgroundInfo = background->GetFrameInfo();
    const double rw = info.width, rh = info.height;
    const double bw = backgroundInfo.width, bh = backgroundInfo.height;
    // Shrinks the placed cut-out until it fits, and never enlarges it. A 400 x 200 cut-out at
    // scale 2 on a 600 x 600 background gives min(1, 0.75, 1.5) = 0.75, hence cw = 600 and ch =
    // 300.
    const double s = std::min({1.0, bw / (rw * m_settings.GetScaleX()), bh / (rh * m_settings.GetScaleY())});
    const long long cw = static_cast<long long>(rw * m_settings.GetScaleX() * s + 0.5);
    const long long ch = static_cast<long long>(rh * m_settings.GetScaleY() * s + 0.5);
    const long long ibw = backgroundInfo.width, ibh = backgroundInfo.height;
    // The position names the centre, so half the size is subtracted, and the result is clamped to
    // keep the region inside the background. In the example above, position 0.5 gives bx = 0 and
    // by = 300 - 150 = 150.
    const long long bx = std::min(std::max(ibw - cw, 0LL),
                                  static_cast<long long>(std::max(0.0, bw * m_settings.GetPositionX() - cw / 2)));
    const long long by = std::min(std::max(ibh - ch, 0LL),
                                  static_cast<long long>(std::max(0.0, bh * m_settings.GetPositionY() - ch / 2)));
    boost::intrusive_ptr<IDataVideo> region = background->Copy(IDataVideo::COPY_SHARED);
    region->Crop(static_cast<std::uint32_t>(bx), static_cast<std::uint32_t>(by),
                 static_cast<std::uint32_t>(std::min(ibw - bx, cw)), static_cast<std::uint32_t>(std::min(ibh - by, ch)));

    // The region is stretched to 5 percent more than the cut-out: 400 x 200 becomes 420 x 210.
    // Such sizes can be odd, for example 105 for 100, so odd sizes are allowed below.
    SettingsResizer resize(SettingsResizer::FRAME_SIZE_CUSTOM, SettingsResizer::MODE_STRETCH,
                           static_cast<std::uint32_t>(rw * 1.05 + 0.5), static_cast<std::uint32_t>(rh * 1.05 + 0.5),
                           info.aspectX, info.aspectY);
    resize.SetOddSizesAllowed(true, true);
    resize.SetResizeMethod(SettingsResizer::METHOD_BILINEAR);
    m_resizer->SetSettings(static_cast<Settings const&>(resize));
    m_resizer->Process(region);

    // Starts as a reference to the cut-out itself. The blend below needs the old colours in result
    // and the new ones in adapted, so it relies on the equaliser delivering its output in another
    // frame.
    boost::intrusive_ptr<IDataVideo> adapted = result;
    m_midEqualizer->Process(adapted, region);
    // Brings the equalised frame back to the cut-out's format, so that the blender gets two frames
    // of one format.
    ConvertTo(adapted, result->GetPixelFormat());
    // Maps the percentage to 0..255 in integers: 40 becomes 40 * 255 / 100 = 102, and 100 becomes
    // 255.
    m_imageBlender->SetSettings(static_cast<Settings const&>(SettingsEffectImageBlender(
        0, 0, m_settings.GetAdaptValue() * 255 / 100, SettingsEffectImageBlender::BLEND_ALPHA_PER_PIXEL)));
    m_imageBlender->Process(result, adapted);
}

// One converter serves different target formats, so its settings are renewed on each call and
// nothing may rely on those of an earlier one. The frame pointer is passed by reference and can
// come back changed.
void RemoveBackground::ConvertTo(boost::intrusive_ptr<IDataVideo>& frame, PixFmt format) const
{
    SettingsColorspaceConverter settings({format}, true);
    settings.SetPadColor(0, 0, 0);
    m_converter->SetSettings(static_cast<Settings const&>(settings));
    m_converter->Process(frame);
}
}
