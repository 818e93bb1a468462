/*
 * Turns a line's stored length fraction and stroke width into the pixel sizes its handles work
 * with; the diagonal reflects the settings and frame as of the last init().
 */
#include <Korvel/VovudEro/VovudEroShape/LineMetrics.h>

#include <Korvel/VovudEro/VovudEroShape/DrawnStroke.h>
#include <Korvel/VovudEro/VovudEroShape/ItemFrame.h>

#include <Korvel/VovudEro/PicKitUtil/IShapeGroup.h>

#include <Korvel/PhotoCore/ShapeKinds.h>

namespace Korvel::VovudEro::VovudEroShape
{
LineMetrics::LineMetrics(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store) : group(group), store(store) {}

void LineMetrics::init()
{
    const auto& settings =
        dynamic_cast<const PhotoCore::LineInfoDetails::RenderingType&>(group->GetSettings().RenderingSettings());
    const double thickness = DrawnThickness(settings);
    // A thickness of 4 with an outline factor of 0.5 gives 4 + 2 * 4 * 0.5 = 8.
    const double smallest = thickness + 2 * thickness * settings.outlineThickness;
    m_size = QSizeF(CurrentFrameSize(store).width() * settings.length, 1);
    m_minSize = QSizeF(smallest, smallest);
}

double LineMetrics::diagonal() const
{
    return m_size.width() + m_minSize.width();
}

double LineMetrics::minDiagonal() const
{
    return 1;
}
}
