// Background removal: the selected object is cut out of the photo and becomes the frame of a
// foreground shape the user can move, scale and turn; the picture of the step becomes the new
// background (a picture file, a plain colour, or none at all).

#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <Korvel/Exception.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <boost/exception/get_error_info.hpp>
#include <boost/throw_exception.hpp>

#include <algorithm>
#include <cmath>
#include <future>

namespace Korvel::PhotoCore
{
namespace
{
using FramePtr = IPhotoCoreDrawer::FramePtr;

constexpr double SCALE_TOLERANCE = 0.00001;

bool NearlyOne(double value)
{
    return value >= 1.0 - SCALE_TOLERANCE && value <= 1.0 + SCALE_TOLERANCE;
}

bool SameFrameLayout(const Conf::FrameInfo& a, const Conf::FrameInfo& b)
{
    return a.width == b.width && a.height == b.height && a.aspectX == b.aspectX && a.aspectY == b.aspectY;
}

const Proc::SettingsEffectRemoveBackground& RemovalOf(const IEffectSettings& settings)
{
    return dynamic_cast<const Proc::SettingsEffectRemoveBackground&>(settings.GetEffectSettings());
}

ForegroundInfo& ForegroundOf(ShapeInfo& shape)
{
    return dynamic_cast<ForegroundInfo&>(shape.GetImpl());
}

const ForegroundInfo& ForegroundOf(const ShapeInfo& shape)
{
    return dynamic_cast<const ForegroundInfo&>(shape.GetImpl());
}

// A shape of its own: a clone of `shape`, or a new foreground for the tool when there is none.
ShapeInfo OwnForeground(const ShapeInfo* shape, IToolsId::Value tool)
{
    if (shape)
        return ShapeInfo(shape->GetImpl());
    return ShapeInfo(ForegroundInfo::Create(tool));
}

// The centre along one side that keeps a cut-out of `size` pixels inside a background of
// `background` pixels, starting from `position`; the middle when it cannot fit.
double FittedCentre(double position, double size, double background)
{
    if (size > background)
        return 0.5;
    const double left = position * background - 0.5 * size;
    if (left < 0)
        return 0.5 * size / background;
    if (left + size > background)
        return 1.0 - 0.5 * size / background;
    return position;
}

std::string LoaderFailureText(const PhotoUtil::ImageLoaderException& e)
{
    if (const std::string* description = boost::get_error_info<TagDescription>(e))
        return *description;
    return e.what();
}
}

IPhotoCoreDrawer::FramePtr PhotoCoreImpl::LoadRemovalPicture(const BackgroundSettings& settings)
{
    FramePtr picture;
    try
    {
        picture = GetBackground(settings.fileName);
    }
    catch (const PhotoUtil::ImageLoaderException& e)
    {
        boost::exception_ptr failure;
        try
        {
            boost::throw_exception(AddStack(OpenExceptionVovudEro(LoaderFailureText(e))
                                            << TagPhotoCoreErrorCode(PhotoCoreError::BackgroundRemoval)),
                                   BOOST_CURRENT_LOCATION);
        }
        catch (...)
        {
            failure = boost::current_exception();
        }
        m_reporter.Report(IStatisticsEventHandler::NAME_FILE_OPEN_ERROR, failure,
                          {{IStatisticsEventHandler::KEY_FILE_NAME, settings.fileName}});
        throw;
    }
    // The storage keeps the loaded picture for later steps: it is never changed here.
    picture = picture->Copy(Proc::IDataVideo::COPY_SHARED);
    const Conf::FrameInfo size = picture->GetFrameInfo();
    if (settings.limit && (size.width > settings.limitWidth || size.height > settings.limitHeight))
    {
        // A limit of 0 still leaves a picture of one pixel.
        Proc::SettingsResizer resizer(Proc::SettingsResizer::FRAME_SIZE_CUSTOM, Proc::SettingsResizer::MODE_FILL,
                                      std::max<std::uint32_t>(settings.limitWidth, 1),
                                      std::max<std::uint32_t>(settings.limitHeight, 1), size.aspectX, size.aspectY);
        resizer.SetResizeMethod(Proc::SettingsResizer::METHOD_BICUBIC);
        resizer.SetOddSizesAllowed(true, true);
        CoreUtil::ApplyEffect(resizer, picture, &m_timer);
    }
    return picture;
}

void PhotoCoreImpl::CropShapesToBackground(const Conf::FrameInfo& photo, const Conf::FrameInfo& background)
{
    if (SameFrameLayout(photo, background))
        return;
    const ROI region{(std::int32_t(photo.width) - std::int32_t(background.width)) / 2,
                     (std::int32_t(photo.height) - std::int32_t(background.height)) / 2,
                     std::int32_t(background.width), std::int32_t(background.height)};
    for (const ShapeInfo& shape : GetShapeActiveItems(SHAPE_TYPE_ALL))
    {
        ShapeInfo cropped = shape.Crop(photo, region);
        cropped->GetPosition().SetDefault(false);
        SetShape(cropped, nullptr);
    }
}

bool PhotoCoreImpl::ProcessEffectRemoveBackground(IEffectSettings::Ptr settings, SettingsCore& core,
                                                  IDataVideoList& frames, ProcessEffectSettings& run)
{
    const Proc::SettingsEffectRemoveBackground removal = RemovalOf(*settings);
    const BackgroundSettings::Ptr& current = m_undo->GetSettings(NO_INDEX).background;
    bool pictureBackground = current && !current->fileName.empty();
    bool pictureLoaded = false;

    // The new background, unless the current step already has it.
    FramePtr background;
    // A colour background is laid in while the effect runs; nothing reads it before the effect ends.
    std::future<void> backgroundFilled;
    if (core.background && !(current && *current == *core.background))
    {
        const Conf::FrameInfo photo = GetVideoInfo(NO_INDEX);
        if (!core.background->fileName.empty())
        {
            background = LoadRemovalPicture(*core.background);
            pictureBackground = pictureLoaded = true;
        }
        else
        {
            // Made in the pixel format the step is stored in, so that storing converts nothing.
            const Proc::Color colour = core.background->color;
            background = Proc::DataVideoFF::Create(colour.IsOpaque() ? PIX_FMT_RGB24 : PIX_FMT_BGRA, photo);
            backgroundFilled = std::async(std::launch::async, [frame = background, colour] { frame->Fill(colour); });
            pictureBackground = false;
        }
        // Shapes keep their place on the photo, which the background centres.
        CropShapesToBackground(photo, background->GetFrameInfo());
    }

    // Nothing new to cut out: the foreground there is was made with the same settings.
    if (!background && !pictureBackground && run.processShapes)
    {
        const std::vector<ShapeInfo> foregrounds = m_undo->GetShapeActiveItems(SHAPE_TYPE_FOREGROUND);
        if (!foregrounds.empty())
        {
            const auto& made = ForegroundOf(foregrounds.front()).Settings();
            if (made.smooth == removal.GetSmooth() && made.morph == removal.GetMorph() &&
                made.adapt == removal.GetAdaptValue())
            {
                frames[0] = nullptr;
                return true;
            }
        }
    }

    // The photo, its selection and the picture the colours adapt to.
    frames.resize(std::max<std::size_t>(frames.size(), 3));
    frames[1] = m_undo->GetMask(NO_INDEX);
    if (!frames[1])
    {
        // The step before an earlier removal still has the photo and its selection; the effect
        // only reads the photo.
        const Index package = m_undo->GetSettings(NO_INDEX).effects.package.packageIndex;
        frames[0] = m_undo->GetVideo(package)->Copy(Proc::IDataVideo::COPY_FOR_READING);
        frames[1] = m_undo->GetMask(package);
    }
    if (!frames[1])
        boost::throw_exception(AddStack(PhotoCoreException("There is no selection to cut out")
                                        << TagPhotoCoreErrorCode(PhotoCoreError::MaskMissing)
                                        << TagLevelID(MessageLevelID::Default)),
                               BOOST_CURRENT_LOCATION);
    if (pictureBackground)
        frames[2] = background ? background : m_undo->GetVideo(NO_INDEX);

    // A stop during the removal is seen by the step as a whole.
    ProcessEffectImpl(settings, core, frames, run);
    if (backgroundFilled.valid())
        backgroundFilled.get();

    const FramePtr cutOut = frames[0];
    frames[0] = background;

    const std::vector<ShapeInfo> stored = GetShapeItems(SHAPE_TYPE_FOREGROUND);
    if (cutOut)
    {
        const ShapeInfo* last = nullptr;
        if (!stored.empty() && (stored.back()->IsVisible() || ForegroundOf(stored.back()).Settings().inUse))
            last = &stored.back();
        ShapeInfo shape = OwnForeground(last, GetCurrentToolID());
        ForegroundInfo& foreground = ForegroundOf(shape);
        // The effect stored the centre of the selection in the step's settings.
        const Proc::SettingsEffectRemoveBackground& settled = RemovalOf(*settings);
        if (foreground.GetIndex() == -1 || foreground.GetPosition().IsDefault())
        {
            foreground.GetPosition().SetX(settled.GetPositionX());
            foreground.GetPosition().SetY(settled.GetPositionY());
        }
        foreground.SetVisible(true);
        foreground.Settings().smooth = settled.GetSmooth();
        foreground.Settings().morph = settled.GetMorph();
        foreground.Settings().adapt = settled.GetAdaptValue();
        run.shapes.emplace_back(shape, cutOut);
        if (!frames[0])
        {
            IDrawerEventHandler::DrawerEventForeground event;
            event.frame = cutOut;
            m_undo->PerformAll(&IDrawerEventHandler::HandleForeground, event);
        }
    }
    else if (pictureLoaded)
        FitForegroundToPicture(stored, background->GetFrameInfo(), run);
    return true;
}

void PhotoCoreImpl::FitForegroundToPicture(const std::vector<ShapeInfo>& foregrounds, const Conf::FrameInfo& picture,
                                           ProcessEffectSettings& run) const
{
    // A new shape has no cut-out to measure.
    if (foregrounds.empty())
        return;
    ShapeInfo shape = OwnForeground(&foregrounds.back(), GetCurrentToolID());
    ForegroundInfo& foreground = ForegroundOf(shape);
    if (foreground.GetIndex() < 0)
        return;
    const FramePtr frame = GetShapeItemVideo(Index(foreground.GetIndex()), NO_INDEX);
    if (!frame)
        return;

    const Conf::FrameInfo cutOut = frame->GetFrameInfo();
    PositionType& position = foreground.GetPosition();
    ScaleType& scale = foreground.Settings().scale;
    const double fw = cutOut.width, fh = cutOut.height, bw = picture.width, bh = picture.height;
    const double x = FittedCentre(position.GetX(), fw * scale.GetX(), bw);
    const double y = FittedCentre(position.GetY(), fh * scale.GetY(), bh);

    double fitted = 1.0;
    const bool untouched = NearlyOne(scale.GetX()) && NearlyOne(scale.GetY()) &&
                           std::abs(position.GetAngle()) <= SCALE_TOLERANCE;
    if (untouched && (fw > bw || fh > bh))
        fitted = std::max(std::min((bw - 1) / fw, (bh - 1) / fh), std::min(bw / (fw + 1), bh / (fh + 1)));

    const bool moved = std::abs(x - position.GetX()) > SCALE_TOLERANCE || std::abs(y - position.GetY()) > SCALE_TOLERANCE;
    const bool scaled = !NearlyOne(fitted);
    position.SetX(x);
    position.SetY(y);
    if (scaled)
        scale = ScaleType(fitted, fitted);
    if (moved || scaled)
        run.shapes.emplace_back(shape, nullptr);
}
}
