// The host's painting and selection strokes, each through the engine's painting interface as a
// drawing tool makes it, and the selection mask written out.

#include "HostSession.h"
#include "HostStrokes.h"

#include <Korvel/PhotoCore/IEffectRequester.h>
#include <Korvel/PhotoCore/SettingsBrush.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace PicCoreHost
{
using namespace Korvel::PhotoCore;

void HostSession::Stroke(const std::string& text)
{
    const HostStroke stroke = ParseStroke(text);
    if (StrokeNeedsPointsOnPicture(stroke.tool))
    {
        const auto info = m_engine->GetVideoInfo(NO_INDEX);
        for (const auto& [x, y] : stroke.points)
            if (x < 0 || y < 0 || std::uint32_t(x) >= info.width || std::uint32_t(y) >= info.height)
                throw HostFailure("the " + stroke.tool + " point " + std::to_string(x) + "," + std::to_string(y)
                                  + " lies outside the " + std::to_string(info.width) + "x"
                                  + std::to_string(info.height) + " picture");
    }
    const auto maskBefore = m_engine->GetCurrentMaskIndex();
    const auto stepBefore = m_engine->GetCurrentIndex();
    SettingsBrush brush;
    brush.size = m_brushSize;
    brush.index = StrokeBrushValue(stroke.tool);
    bool stored = false;
    try
    {
        m_engine->SetBrush(brush);
        m_engine->PaintInit(StrokePainter(stroke, m_paint), nullptr);
        m_engine->PaintStart(unsigned(stroke.points.front().first), unsigned(stroke.points.front().second));
        for (std::size_t i = 1; i < stroke.points.size(); ++i)
            m_engine->Paint(unsigned(stroke.points[i].first), unsigned(stroke.points[i].second));
        stored = m_engine->PaintStop(IPhotoCoreDrawerPainter::MAX_POS, IPhotoCoreDrawerPainter::MAX_POS, false);
        // Marks may have started a segmentation in the background: it belongs to this stroke.
        if (auto* requester = dynamic_cast<IEffectRequester*>(m_engine.get()))
            requester->WaitForStep();
    }
    catch (...)
    {
        throw HostFailure("the " + stroke.tool + " stroke failed: " + CurrentFailure());
    }
    const std::string errors = ReportedErrors();
    if (!stored || !errors.empty() || LastStepFailed())
        throw HostFailure("the " + stroke.tool + " stroke failed" + (errors.empty() ? "" : ": " + errors));
    // A stroke over what it would make already (or a lasso around nothing) stores no step.
    const bool changed = m_engine->GetCurrentMaskIndex() != maskBefore || m_engine->GetCurrentIndex() != stepBefore;
    m_out << "painted: " << stroke.tool << ", mask " << m_engine->GetCurrentMaskIndex() << ", " << Describe()
          << (changed ? "" : ", nothing changed") << std::endl;
}

void HostSession::SaveMask(const std::string& file)
{
    m_engine->GetIOEngine().SaveMask(file, nullptr);
    const std::string errors = ReportedErrors();
    if (!errors.empty())
        throw HostFailure("cannot save the mask \"" + file + "\": " + errors);
    m_out << "saved mask: " << file << std::endl;
}
}
