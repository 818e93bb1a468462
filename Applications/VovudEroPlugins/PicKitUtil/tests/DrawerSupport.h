/*
 * Lets tool tests run strokes against a real undo storage without a painting engine. PaintStart
 * takes a deep copy of the current picture, Paint and PaintStop draw into that copy, and PaintStop
 * then adds it to the storage as a step, while PaintStopWithoutSaving drops it. Queries about
 * shapes, steps and tool ids go to the same storage, so a test can read there what a tool wrote
 * through the drawer. Tests steer the drawer through its public fields, which set the answers it
 * gives or make a call fail. A drawer without a storage can still record painting calls, but the
 * forwarded queries need one.
 */
#pragma once

// A drawer for the tool tests: shapes, frames, the tool id and drawer-event observers go to the
// photo core's real undo storage; painting keeps the brush, records the stroke's calls and paints
// round dabs of the brush's size into a copy of the current picture, answering each with the
// patch it changed; a kept stroke becomes the next editing step.

#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/IPhotoCoreEventHandlerRegistrator.h>
#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/IUndoManager.h>

#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace PicKitUtilTesting
{
using namespace Korvel;

// The photo core's brush as far as the tools see it: one colour.
class TestBrush : public RefCounted<PhotoCore::IPhotoCoreBrush>
{
public:
    explicit TestBrush(Proc::Color colour)
        : colour(colour)
    {
    }
    // Returns a reference to the member, so the brush must outlive its use. The frame stays null
    // until a test fills the field.
    const FramePtr& GetBrush() override { return stamp; }
    int GetIndex() const override { return index; }
    void SetIndex(int value) override { index = value; }
    Proc::Color GetColor() const override { return colour; }

    // The interface has only a getter for the colour; a test that needs another one writes the
    // field directly.
    Proc::Color colour;
    FramePtr stamp;
    int index = INDEX_DEFAULT;
};

// One object serves as the drawer and as the registrator of drawer-event handlers. Both roles lead
// to the same undo storage, so a handler registered here also hears what PaintStopWithoutSaving
// announces through that storage.
class TestDrawer : public RefCounted<PhotoCore::IPhotoCoreDrawer>,
                   public PhotoCore::IPhotoCoreEventHandlerRegistrator
{
public:
    using FramePtr = PhotoCore::IPhotoCoreDrawer::FramePtr;
    using PaintPatch = PhotoCore::IPhotoCoreDrawerPainter::PaintPatch;

    // The storage may be null for a drawer that only records painting calls; the painting methods
    // check for that, the forwarding ones do not.
    explicit TestDrawer(PhotoCore::IPhotoCoreUndo::Ptr undo)
        : undo(std::move(undo))
    {
    }

    // Hands the new object straight to a counted pointer, so that its lifetime is in the hands of
    // the reference count from the start.
    static boost::intrusive_ptr<TestDrawer> Create(PhotoCore::IPhotoCoreUndo::Ptr undo)
    {
        return new TestDrawer(std::move(undo));
    }

    // Observers.
    void RegisterDrawerEventHandler(PhotoCore::IDrawerEventHandler* handler) override
    {
        undo->RegisterEventHandler(handler);
    }
    void UnregisterDrawerEventHandler(PhotoCore::IDrawerEventHandler* handler) override
    {
        undo->UnregisterEventHandler(handler);
    }

    // Tool ids.
    const IToolsId& GetCurrentTool() const override { return undo->GetUndoManager()->GetCurrentTool(); }
    Value GetCurrentToolID() const override { return undo->GetUndoManager()->GetCurrentToolID(); }
    void SetCurrentTool(const IToolsId& other) override { undo->GetUndoManager()->SetCurrentTool(other); }
    void SetCurrentTool(Value value) override { undo->GetUndoManager()->SetCurrentTool(value); }
    bool GetPreserveToolIdOnUndo() const override { return undo->GetUndoManager()->GetPreserveToolIdOnUndo(); }
    void SetPreserveToolIdOnUndo(bool preserve) override { undo->GetUndoManager()->SetPreserveToolIdOnUndo(preserve); }

    // Selection outlines, cut and paste: no tool of these tests asks for them.
    MaskContoursPtr GetMaskContours(const std::vector<unsigned char>&) const override { return nullptr; }
    MaskContoursPtr GetContours(const std::vector<Point>&) override { return nullptr; }
    MaskContoursPtr GetContours(const Proc::CropInfo&) override { return nullptr; }
    void Cut(boost::intrusive_ptr<const PhotoCore::IEffectSettings>) override {}
    void Paste(const PhotoCore::ShapeInfo&, const FramePtr&) override {}

    // Pictures.
    Conf::FrameInfo GetVideoInfo(Index index) const override
    {
        // A told size wins for any index and the storage is not asked. It changes only this
        // answer: with 0 x 100 told over a stored 200 x 100 picture, GetVideo still returns the
        // stored one.
        return pictureInfo ? *pictureInfo : undo->GetVideoInfo(index);
    }
    FramePtr GetVideoOriginal() override { return undo->GetVideo(0); }
    FramePtr GetVideo() override { return undo->GetVideo(PhotoCore::NO_INDEX); }
    FramePtr GetVideoPure() override { return undo->GetVideo(PhotoCore::NO_INDEX); }
    // Two steps: the storage turns the package's name into a step index, then gives the picture of
    // that step.
    FramePtr GetVideoPackage(const std::string& name) override { return undo->GetVideo(undo->GetPackageIndex(name)); }
    // The crop is ignored; the caller gets the whole current picture.
    FramePtr GetVideoFull(const Proc::CropInfo&) override { return GetVideoPure(); }
    FramePtr GetVideoMasked(const PhotoCore::MaskedVideoSettings&) override { return nullptr; }
    FramePtr GetVideoRenderable() override { return GetVideoPure(); }
    FramePtr GetVideoPreview(const boost::intrusive_ptr<const Proc::IDataVideo>&, const Conf::FrameInfo&) const override
    {
        return nullptr;
    }
    FramePtr GetVideoEffectPreview(const PhotoCore::EffectsSettings&, const Conf::FrameInfo&,
                                   const PhotoCore::PreviewPolicy&, unsigned) override
    {
        return nullptr;
    }
    bool IsVideoRenderable() const override { return true; }
    void SetDrawable(PhotoCore::IDrawable*) override {}
    PhotoCore::IPhotoCoreBackground& GetBackgroundEngine() override { return *undo; }

    // Shapes.
    void SetDrawableFrameInfo(const Conf::FrameInfo& info) override { undo->SetDrawableFrameInfo(info); }
    Conf::FrameInfo GetDrawableFrameInfo() const override { return undo->GetDrawableFrameInfo(); }
    void SetShape(const PhotoCore::ShapeInfo& shape, const FramePtr& frame) override
    {
        // The refusal comes before the storage is touched, so a test can check that its shapes are
        // unchanged afterwards. SetShapes and OverwriteShape do not look at the switch.
        if (refuseShapes)
            throw std::runtime_error("The store refuses the shape");
        undo->SetShape(shape, frame);
    }
    void SetShapes(const std::vector<PhotoCore::ShapeInfo>& shapes) override { undo->SetShapes(shapes); }
    void OverwriteShape(const PhotoCore::ShapeInfo& shape) override { undo->OverwriteShape(shape); }
    void RemoveShapeAll(PhotoCore::ShapeType mask) override { undo->RemoveShapeAll(mask); }
    Index GetShapeItemCount(PhotoCore::ShapeType mask) const override { return undo->GetShapeItemCount(mask); }
    Index GetShapeActiveItemCount(PhotoCore::ShapeType mask) const override
    {
        return undo->GetShapeActiveItemCount(mask);
    }
    std::vector<PhotoCore::ShapeInfo> GetShapeItems(PhotoCore::ShapeType mask) const override
    {
        return undo->GetShapeItems(mask);
    }
    std::vector<PhotoCore::ShapeInfo> GetShapeActiveItems(PhotoCore::ShapeType mask) const override
    {
        return undo->GetShapeActiveItems(mask);
    }
    const PhotoCore::ShapeInfo& GetShapeItemInfo(Index item, Index state) const override
    {
        return undo->GetShapeItemInfo(item, state);
    }
    FramePtr GetShapeItemVideo(Index item, Index state) const override { return undo->GetShapeItemVideo(item, state); }
    Index GetShapeItemVideoIndex(Index item, Index state) const override
    {
        return undo->GetShapeItemVideoIndex(item, state);
    }

    // Painting: the brush is kept, the stroke's calls are recorded.
    void SetBrush(const PhotoCore::SettingsBrush& settings) override
    {
        // A new object for each call, so a caller that still holds the settings from
        // GetBrushSettings keeps the old values. Index, size and smooth are copied; the other
        // settings stay at their defaults. The brush that GetBrush returns is not touched.
        auto copy = boost::intrusive_ptr<PhotoCore::SettingsBrush>(new PhotoCore::SettingsBrush);
        copy->index = settings.index;
        copy->size = settings.size;
        copy->smooth = settings.smooth;
        brushSettings = copy;
    }
    void SetBrush(const FramePtr&) override {}
    const boost::intrusive_ptr<PhotoCore::IPhotoCoreBrush>& GetBrush() const override { return brush; }
    void PaintInit(const boost::intrusive_ptr<const PhotoCore::ISettingsPainter>& settings, FramePtr) override
    {
        // Keeps the caller's settings object itself, not a copy, for GetPaintSettings. The frame
        // is ignored, because the stroke's picture is taken in PaintStart.
        painterSettings = settings;
        calls.push_back("PaintInit");
    }
    PaintPatch PaintStart(unsigned x, unsigned y) override
    {
        // Recorded before the copy is made: when this call is told to fail, it is still listed,
        // but no new stroke picture exists.
        Record("PaintStart", x, y);
        // A drawer without a storage (one that only previews effects) records the calls alone.
        canvas = undo != nullptr ? GetVideoPure()->Copy(Proc::IDataVideo::COPY_DEEP) : nullptr;
        // The first dab goes down at once, so a click without a move already changes the picture.
        return Dab(x, y);
    }
    PaintPatch Paint(unsigned x, unsigned y) override
    {
        // Without a picture from PaintStart the call is still recorded, and the answer is an empty
        // patch.
        Record("Paint", x, y);
        return Dab(x, y);
    }
    void Paint(const PhotoCore::EffectsSettings&, bool) override { calls.push_back("PaintEffects"); }
    void Paint(const FramePtr&, const PhotoCore::MaskInfo&) override { calls.push_back("PaintMask"); }
    void PaintReset(unsigned) override { calls.push_back("PaintReset"); }
    bool PaintStop(unsigned x, unsigned y, bool) override
    {
        // The hook runs before the call is recorded, so it sees the list without "PaintStop" and
        // the stroke's picture still in place.
        if (onPaintStop)
            onPaintStop();
        Record("PaintStop", x, y);
        // Only a brush stroke has a picture to keep; an effect's preview ends without one.
        if (canvas == nullptr)
            return true;
        // The last position is painted too, but its patch is dropped, as this method returns only
        // a bool.
        Dab(x, y);
        // The new step gets default settings, the stroke's picture, no mask frame, and the mask
        // info of the current step.
        undo->Add(PhotoCore::SettingsCore(), canvas, nullptr, undo->GetMaskInfo(PhotoCore::NO_INDEX));
        // Ends the stroke: until the next PaintStart, Paint records its call but has nothing to
        // draw into.
        canvas.reset();
        return true;
    }
    // Without saving, the current picture is announced again (flag false), as the engine does.
    void PaintStopWithoutSaving(bool flag) override
    {
        // The flag becomes part of the text, so a test can tell "PaintStopWithoutSaving(true)"
        // from "PaintStopWithoutSaving(false)".
        calls.push_back("PaintStopWithoutSaving(" + std::string(flag ? "true" : "false") + ")");
        // Dropped before the announcement, so handlers that react to it already find the stroke
        // ended and the storage without a new step.
        canvas.reset();
        if (!flag && undo != nullptr)
            undo->PerformAll(&PhotoCore::IDrawerEventHandler::HandleFrame,
                             PhotoCore::IDrawerEventHandler::DrawerEventFrame{
                                 KORVEL_DRAWER_EVENT_ORIGIN, PhotoCore::IDrawerEventHandler::FRAME_REASON_STEP_CHANGED});
    }
    bool IsPaintStopSlow() const override { return paintStopSlow; }
    bool HasPaintedArea(const std::vector<std::uint8_t>&) const override { return false; }
    bool HasLassoSelectedArea(bool) const override { return false; }
    std::uint32_t GetTransparentAreaInfo() const override { return 0x00FF00; }
    void ResizePaintedArea(int) override {}
    boost::intrusive_ptr<const PhotoCore::SettingsBrush> GetBrushSettings() const override { return brushSettings; }
    const boost::intrusive_ptr<const PhotoCore::ISettingsPainter>& GetPaintSettings() const override
    {
        return painterSettings;
    }
    Proc::Color Pipette(unsigned, unsigned) const override { return Proc::Color::Transparent(); }

    // Steps.
    ShapeList ApplyEffect(IDataVideoList&, PhotoCore::SettingsCore&, ApplyEffectMode) override
    {
        // Throws instead of doing nothing, so a test whose tool applies an effect by mistake fails
        // with a clear message.
        throw std::logic_error("The test drawer applies no effects");
    }
    void ApplyEffect(const PhotoCore::SettingsCore&, const std::map<std::string, int>&) override
    {
        throw std::logic_error("The test drawer applies no effects");
    }
    void ApplyEffect(const PhotoCore::EffectsSettings&, const std::map<std::string, int>&) override
    {
        throw std::logic_error("The test drawer applies no effects");
    }
    using IPhotoCoreDrawer::ApplyEffect;
    bool HasChange() const override { return undo->HasChange(); }
    const PhotoCore::SettingsCore& GetSettings(Index index) const override { return undo->GetSettings(index); }
    boost::intrusive_ptr<const PhotoCore::IEffectSettings> GetSettingsEffect(const std::string& classId) const override
    {
        // Searches the effects of the current step's settings for the one with this class id.
        return PhotoCore::IEffectSettings::Find(undo->GetSettings(PhotoCore::NO_INDEX).effects.EffectsConst(), classId);
    }
    Index GetPackageIndex(const std::string& name) const override { return undo->GetPackageIndex(name); }
    Index GetCurrentIndex() const override { return undo->GetCurrentIndex(); }
    Index GetCurrentMaskIndex() const override { return undo->GetCurrentMaskIndex(); }
    FramePtr GetMask() const override { return undo->GetMask(PhotoCore::NO_INDEX); }
    FramePtr CreateEmptyMask() const override { return nullptr; }
    const PhotoCore::MaskInfo& GetMaskInfo() const override { return undo->GetMaskInfo(PhotoCore::NO_INDEX); }

    // Shared with the test, which can look at the steps and shapes directly.
    PhotoCore::IPhotoCoreUndo::Ptr undo;
    // Null until the first SetBrush; dabs then use a radius of 5.
    boost::intrusive_ptr<const PhotoCore::SettingsBrush> brushSettings;
    // No method of the drawer sets this; a test that needs a brush puts one here, and until then
    // GetBrush returns null.
    boost::intrusive_ptr<PhotoCore::IPhotoCoreBrush> brush;
    boost::intrusive_ptr<const PhotoCore::ISettingsPainter> painterSettings;
    // The calls in the order they came, those with a position as "Paint(12, 34)". The drawer never
    // empties the list, so a test that looks at a second stroke alone has to clear it first.
    std::vector<std::string> calls;
    // Only the answer of IsPaintStopSlow; PaintStop itself takes no longer when it is set.
    bool paintStopSlow = false;
    // The painting call of this name ("PaintStart", "Paint", "PaintStop") throws.
    std::string failingCall;
    // Runs inside PaintStop, before it paints.
    std::function<void()> onPaintStop;
    // The colour of the dabs.
    Proc::Color paint{0, 160, 0};
    // The stroke's picture.
    FramePtr canvas;
    // The picture's size as told, in place of the storage's.
    std::optional<Conf::FrameInfo> pictureInfo;
    // SetShape throws, as a store that refuses a shape does.
    bool refuseShapes = false;

private:
    void Record(const char* name, unsigned x, unsigned y)
    {
        // Added before the throw below, so a failing call is in the list as well.
        calls.push_back(std::string(name) + "(" + std::to_string(x) + ", " + std::to_string(y) + ")");
        if (failingCall == name)
            throw std::runtime_error(failingCall + " failed");
    }

    // Paints a round dab of the brush's diameter centred on the pixel; the patch is a copy of the
    // changed rectangle of the stroke's picture.
    PaintPatch Dab(unsigned x, unsigned y)
    {
        // No stroke picture, no patch: this covers a drawer without a storage and calls outside a
        // stroke.
        if (canvas == nullptr)
            return {};
        const Conf::FrameInfo info = canvas->GetFrameInfo();
        // Half the brush size, rounded down and at least 1, so that the smallest brush still
        // leaves a mark. Size 20 gives radius 10 and a dab 21 pixels across, because the centre
        // pixel counts too.
        const int radius = std::max(1, brushSettings ? int(brushSettings->size) / 2 : 5);
        Proc::CropInfo rect;
        // The rectangle is cut off at the picture's borders, with right and bottom exclusive.
        // Radius 10 at (3, 50) in a 200 x 100 picture gives left 0, top 40, right 14 and bottom
        // 61, a patch of 14 x 21. The subtraction is done in int, since 3 - 10 would wrap around
        // as unsigned.
        rect.left = unsigned(std::max(0, int(x) - radius));
        rect.top = unsigned(std::max(0, int(y) - radius));
        rect.right = unsigned(std::min(int(info.width), int(x) + radius + 1));
        rect.bottom = unsigned(std::min(int(info.height), int(y) + radius + 1));
        auto plane = canvas->GetPlane(0);
        for (unsigned row = rect.top; row < rect.bottom; ++row)
            for (unsigned column = rect.left; column < rect.right; ++column)
            {
                const int dx = int(column) - int(x);
                const int dy = int(row) - int(y);
                // Pixels of the rectangle outside the circle keep their colour but are still part
                // of the patch. With radius 10 the offset (6, 8) is painted, 36 + 64 being exactly
                // 100, and (8, 8) with 128 is not.
                if (dx * dx + dy * dy > radius * radius)
                    continue;
                std::uint8_t* pixel = plane.GetOffsetPtr(column, row);
                // Four bytes per pixel in the order blue, green, red, alpha; the dab is opaque and
                // replaces what was there, without blending.
                pixel[0] = paint.blue();
                pixel[1] = paint.green();
                pixel[2] = paint.red();
                pixel[3] = 255;
            }
        // The crop is applied to a second frame object, so the stroke's picture keeps its full
        // size for the next dab.
        auto changed = canvas->Copy(Proc::IDataVideo::COPY_SHARED);
        changed->Crop(rect.left, rect.top, rect.GetWidth(), rect.GetHeight());
        // The deep copy detaches the patch from the stroke's picture, so later dabs do not alter
        // patches already handed out.
        return {changed->Copy(Proc::IDataVideo::COPY_DEEP), rect};
    }
};
}
