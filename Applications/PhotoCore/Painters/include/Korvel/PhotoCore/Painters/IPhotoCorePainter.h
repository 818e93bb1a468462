#pragma once

// One painting stroke of the engine: created from the painter settings the application chose,
// fed the stroke's points, asked for previews, and finally told to store its result in the undo
// storage. The engine owns the running painter and destroys it when the stroke ends.

#include <Korvel/PhotoCore/Blenders.h>
#include <Korvel/PhotoCore/EffectsPackageWithBrushSettings.h>
#include <Korvel/PhotoCore/IPhotoCoreBrush.h>
#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/ISettingsPainter.h>
#include <Korvel/PhotoCore/SettingsCore.h>
#include <Korvel/PhotoCore/StatisticSettings.h>

#include <Korvel/Core/Property.h>
#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <functional>
#include <memory>

namespace Korvel::PhotoCore
{
class IPhotoCorePainter
{
public:
    using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;
    using PaintPatch = IPhotoCoreDrawerPainter::PaintPatch;
    using FrameNotifier = std::function<void(FramePtr)>;

    // What a painter is made from; the engine builds it on its stack for the creation. Every
    // member but the last refers to something the engine owns: a painter keeps its own reference.
    struct Initializer
    {
        const boost::intrusive_ptr<const ISettingsPainter>& painterSettings;
        // The engine's brush pointer: painters ask it for the stamp at every point.
        const boost::intrusive_ptr<IPhotoCoreBrush>& brush;
        const boost::intrusive_ptr<IPhotoCoreUndo>& undo;
        // The engine that owns the painter. Not counted: the engine ends its running stroke
        // before it goes, so the painter never outlives it.
        IPhotoCoreDrawer* drawer;
        const boost::intrusive_ptr<Blender::IBlendersFactory>& blendersFactory;
        // A mask to start from; may be null.
        const FramePtr& startMask;
        std::shared_ptr<ICacheInfo>& cacheInfo;
        // The stroke was started without a point.
        bool noStartPoint;
    };

    virtual void Start(unsigned x, unsigned y) = 0;
    // The changed part of the preview, or the empty patch when nothing changed.
    virtual PaintPatch PaintXY(unsigned x, unsigned y) = 0;
    virtual void PaintEffect(const EffectsSettings& settings, FrameNotifier notifier, bool flag) = 0;
    // Stores the stroke; with force also when nothing changed.
    virtual void Save(bool force) = 0;
    virtual bool IsSaveSlow() const = 0;
    // The whole image with the painting applied.
    virtual FramePtr GetVideo() const = 0;
    virtual Core::Property GetStatistic() const = 0;
    virtual const StatisticSettings& GetStatisticSettings() const = 0;
    virtual ~IPhotoCorePainter() = default;
};
}
