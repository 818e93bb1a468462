// A cut-out object (the frame of the last active foreground shape) moved, scaled and turned over
// the background that a background removal left as the current picture; and that composition
// baked into the picture as an editing step of its own.

#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/AlphaHelper.h>
#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectPad.h>
#include <Korvel/Proc/SettingsEffectRotate.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Korvel::PhotoCore
{
namespace
{
using FramePtr = IPhotoCoreDrawer::FramePtr;

// The last active foreground shape, or nothing.
std::optional<ShapeInfo> LastForeground(IPhotoCoreUndo& undo)
{
    const std::vector<ShapeInfo> shapes = undo.GetShapeActiveItems(SHAPE_TYPE_FOREGROUND);
    if (shapes.empty())
        return std::nullopt;
    return shapes.back();
}

const ForegroundInfo& AsForeground(const ShapeInfo& shape)
{
    return dynamic_cast<const ForegroundInfo&>(shape.GetImpl());
}

// The box of the non-zero alpha bytes; a frame without alpha is visible everywhere.
Proc::CropInfo VisibleBox(const FramePtr& alpha, const Conf::FrameInfo& size)
{
    if (!alpha)
        return Proc::CropInfo{0, size.width, 0, size.height};
    Proc::CropInfo box{size.width, 0, size.height, 0};
    const auto plane = static_cast<const Proc::IDataVideo&>(*alpha).GetPlane(0);
    const std::uint32_t width = alpha->GetFrameInfo().width;
    for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
    {
        const std::uint8_t* row = plane.GetRow(y);
        const std::uint8_t* first = std::find_if(row, row + width, [](std::uint8_t a) { return a != 0; });
        if (first == row + width)
            continue;
        const std::uint8_t* last = std::find_if(std::make_reverse_iterator(row + width),
                                                std::make_reverse_iterator(first),
                                                [](std::uint8_t a) { return a != 0; })
                                       .base();
        box.Apart(std::uint32_t(first - row), y);
        box.Apart(std::uint32_t(last - 1 - row), y);
    }
    return box;
}

bool HasAlphaPlane(const Proc::IDataVideo& frame)
{
    return PixFmtDescription::Find(frame.GetPixelFormat()).HasAlpha();
}

[[noreturn]] void ThrowNoForeground()
{
    boost::throw_exception(AddStack(PhotoCoreException("There is no visible foreground to apply")),
                           BOOST_CURRENT_LOCATION);
}

// Lays the last active foreground over the current picture into `result`. False, with `result`
// the current picture itself, when there is no foreground with a visible pixel.
bool Compose(IPhotoCoreUndo& undo, Core::PerformanceTimer& timer, const Helpers::ApplyEffectHelperFactory& helpers,
             FramePtr& result)
{
    FramePtr background = undo.GetVideo(NO_INDEX);
    result = background;
    const std::optional<ShapeInfo> shape = LastForeground(undo);
    if (!shape)
        return false;
    const ForegroundInfo& foreground = AsForeground(*shape);
    FramePtr stored = undo.GetShapeItemVideo(Index(foreground.GetIndex()), NO_INDEX);
    if (!stored)
        return false;

    // The effects below replace the frame by their outputs; a shared copy keeps the stored
    // frame object as it is even where an effect hands its input back.
    FramePtr frame = stored->Copy(Proc::IDataVideo::COPY_SHARED);
    const Conf::FrameInfo original = frame->GetFrameInfo();
    const auto& scale = foreground.Settings().scale;
    Proc::SettingsResizer resizer(Proc::SettingsResizer::FRAME_SIZE_CUSTOM, Proc::SettingsResizer::MODE_STRETCH,
                                  std::uint32_t(original.width * scale.GetX() + 0.5),
                                  std::uint32_t(original.height * scale.GetY() + 0.5), original.aspectX,
                                  original.aspectY);
    resizer.SetOddSizesAllowed(true, true);
    resizer.SetResizeMethod(Proc::SettingsResizer::METHOD_BICUBIC);
    CoreUtil::ApplyEffect(resizer, frame, &timer);

    Proc::SettingsEffectRotate rotate;
    rotate.SetAngle(foreground.GetPosition().GetAngle());
    rotate.SetOutputSizeMode(Proc::SettingsEffectRotate::OUTPUT_SIZE_BOUNDING);
    rotate.SetWidth(0);
    rotate.SetHeight(0);
    rotate.SetBilinear(true);
    rotate.SetColor(Proc::Color(255, 255, 255, 0));
    CoreUtil::ApplyEffect(rotate, frame, &timer);

    const Conf::FrameInfo turned = frame->GetFrameInfo();
    const Conf::FrameInfo size = background->GetFrameInfo();
    const double centreX = size.width * foreground.GetPosition().GetX();
    const double centreY = size.height * foreground.GetPosition().GetY();

    const auto alphaHelper = boost::dynamic_pointer_cast<Helpers::AlphaHelper>(
        helpers.Create(Helpers::IApplyEffectHelper::ALPHA_HELPER));
    if (!alphaHelper)
        throw std::bad_cast();
    FramePtr alpha = alphaHelper->ExtractAlpha(frame);
    const Proc::CropInfo box = VisibleBox(alpha, turned);
    // Nothing to lay over the background.
    if (box.IsEmpty())
        return false;

    std::int32_t x = std::int32_t(std::trunc(centreX - turned.width * 0.5 + 0.5)) + std::int32_t(box.left);
    std::int32_t y = std::int32_t(std::trunc(centreY - turned.height * 0.5 + 0.5)) + std::int32_t(box.top);
    if (box.left != 0 || box.top != 0 || box.right < turned.width || box.bottom < turned.height)
    {
        frame = frame->Copy(Proc::IDataVideo::COPY_SHARED);
        frame->Crop(box.left, box.top, box.GetWidth(), box.GetHeight());
        if (alpha)
        {
            alpha = alpha->Copy(Proc::IDataVideo::COPY_SHARED);
            alpha->Crop(box.left, box.top, box.GetWidth(), box.GetHeight());
        }
    }
    const std::int64_t width = box.GetWidth();
    const std::int64_t height = box.GetHeight();

    const BackgroundSettings::Ptr& settings = undo.GetSettings(NO_INDEX).background;
    const bool picture = settings && !settings->fileName.empty();
    const Proc::Color padColor = picture || !settings ? Proc::Color::Transparent() : settings->color;
    Proc::CropInfo pad;
    if (x < 0)
        pad.left = std::uint32_t(-std::int64_t(x));
    if (y < 0)
        pad.top = std::uint32_t(-std::int64_t(y));
    if (x + width > std::int64_t(size.width))
        pad.right = std::uint32_t(x + width - size.width);
    if (y + height > std::int64_t(size.height))
        pad.bottom = std::uint32_t(y + height - size.height);
    x = std::max(x, 0);
    y = std::max(y, 0);

    if (pad.left != 0 || pad.right != 0 || pad.top != 0 || pad.bottom != 0)
    {
        if (!padColor.IsOpaque() && !HasAlphaPlane(*background))
        {
            Proc::SettingsColorspaceConverter converter({PIX_FMT_BGRA}, true);
            converter.SetPadColor(0, 0, 0);
            CoreUtil::ApplyEffect(converter, background, &timer);
        }
        CoreUtil::ApplyEffect(Proc::SettingsEffectPad(pad, padColor), background, &timer);
    }

    FramePtr backgroundAlpha = alphaHelper->ExtractAlpha(background);
    alphaHelper->Blend(background, frame, x, y, 255);
    if (backgroundAlpha && alpha)
    {
        // Opaque wherever the background or the foreground was.
        backgroundAlpha = backgroundAlpha->Copy(Proc::IDataVideo::COPY_DEEP);
        auto merged = backgroundAlpha->GetPlane(0);
        const auto over = static_cast<const Proc::IDataVideo&>(*alpha).GetPlane(0);
        for (std::uint32_t row = 0; row < std::uint32_t(height); ++row)
        {
            std::uint8_t* target = merged.GetRow(std::uint32_t(y) + row) + x;
            const std::uint8_t* source = over.GetRow(row);
            for (std::uint32_t column = 0; column < std::uint32_t(width); ++column)
                target[column] = std::max(target[column], source[column]);
        }
        alphaHelper->InsertAlpha(background, backgroundAlpha);
    }
    result = background;
    return true;
}
}

IPhotoCoreDrawer::FramePtr PhotoCoreImpl::GetBackground(const ioPath& path)
{
    return m_undo->GetBackground(path);
}

IPhotoCoreDrawer::FramePtr PhotoCoreImpl::BlendBackground() const
{
    FramePtr composed;
    Compose(*m_undo, m_timer, m_applyEffectHelperFactory, composed);
    return composed;
}

void PhotoCoreImpl::ApplyForeground()
{
    // Without a foreground that shows a pixel there is nothing to bake, and nothing is stored.
    FramePtr composed;
    if (!Compose(*m_undo, m_timer, m_applyEffectHelperFactory, composed))
        ThrowNoForeground();
    const std::optional<ShapeInfo> shape = LastForeground(*m_undo);

    SettingsCore step = IPhotoCore::PrepareFrameInfo(m_undo->GetSettings(NO_INDEX), SettingsCore());
    step.background = nullptr;
    step.effects.package.SetCurrentTool(IToolsId::BACKGROUND_ERASE);

    ShapeInfo hidden(shape->GetImpl());
    hidden->SetVisible(false);

    IUndoTransactionManager& transactions = *m_undo->GetTransactionManager();
    transactions.TransactionStart();
    try
    {
        m_undo->Add(step, composed, nullptr, DefaultStepMaskInfo());
        SetShape(hidden, nullptr);
    }
    catch (...)
    {
        // Half an editing step must not stay: the picture without the hidden foreground, or the
        // other way round, would lose the object.
        transactions.TransactionRollback();
        throw;
    }
    transactions.TransactionCommit();
}
}
