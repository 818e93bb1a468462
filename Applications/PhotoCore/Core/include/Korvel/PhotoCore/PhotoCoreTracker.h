#pragma once

// The engine's tracker: the usage events that describe the annotation shapes, the parameters of
// the file-saved event and of error reports, built from what the engine holds, and events sent
// once through the engine's statistics handlers. Everything runs on the caller's thread.

#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/IPhotoCoreTracker.h>
#include <Korvel/PhotoCore/IStatisticsEventHandler.h>
#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/SettingsSave.h>

#include <Korvel/Core/EventHandlerList.h>
#include <Korvel/Core/SyncExecutePolicy.h>

#include <string>
#include <vector>

namespace Korvel::PhotoCore
{
using StatisticsHandlerList = Core::EventHandlerList<IStatisticsEventHandler, Core::SyncExecutePolicy>;

class PhotoCoreTracker final : public IPhotoCoreTracker
{
public:
    // Shapes and steps are read from `engine`, the size of the current picture from `frames`,
    // the file name from `saveSettings`. None is owned; all must outlive the tracker.
    PhotoCoreTracker(const IPhotoCoreDrawer& engine, const IPhotoCoreVideoInfoProvider& frames,
                     const SettingsSave& saveSettings, const StatisticsHandlerList& handlers);

    // Shapes of the kinds text, line, arrow, rectangle, ellipse, marker, shaped arrow and
    // balloon, in stored order.
    void GetShapesStatEvents(std::vector<StatEvent>& events) override;
    // "ADDED_ARROWS", "ADDED_LINES", "ADDED_FRAMES", "ADDED_HIGHLIGHTERS", "ADDED_TEXTS" (a
    // visible shape of the kind), "EDITED" (unsaved changes), "CROPPED" and "ACT_AFTER_SELECT"
    // (a crop or a copy-paste among the steps up to the current one).
    void FillSaveStatParams(Params& params) override;
    Params GetProgramErrorParams() const override;
    void TrackOnce(const std::string& name, const Params& params) override;

    // The event name of the stored shape and, into `params`, how its current state differs from
    // the state before it was drawn: "YES"/"NO" per attribute, the raw style, font, font
    // effects and shadow, prepared for reporting. The text the user typed is never among them.
    // A kind that has no event (foreground, lasso) gives an empty name and leaves `params` as it
    // was. Failures of the store or of serialisation reach the caller.
    std::string GetShapeStatParams(const ShapeInfo& shape, Params& params) const;

private:
    const IPhotoCoreDrawer& m_engine;
    const IPhotoCoreVideoInfoProvider& m_frames;
    const SettingsSave& m_saveSettings;
    const StatisticsHandlerList& m_handlers;
};
}
