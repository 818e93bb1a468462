/*
 * Works out a box group's outer size, its lower limit and the smallest box of the same proportions
 * from the stored fractions and the current frame. The diagonals come from the last init(), which
 * has to run again after the settings or the frame change.
 */
#include <Korvel/VovudEro/VovudEroShape/RectMetrics.h>

#include <Korvel/VovudEro/VovudEroShape/DrawnStroke.h>
#include <Korvel/VovudEro/VovudEroShape/ItemFrame.h>

#include <Korvel/VovudEro/PicKitUtil/IShapeGroup.h>

#include <Korvel/PhotoCore/ShapeKinds.h>

#include <algorithm>

namespace Korvel::VovudEro::VovudEroShape
{
RectMetrics::RectMetrics(IShapeGroup* group, PhotoCore::IPhotoCoreShape& store) : group(group), store(store) {}

void RectMetrics::init()
{
    const auto& settings = group->GetSettings().RenderingSettings();
    // Settings without a box throw std::bad_cast here, while the pointer cast below gives null.
    const auto& box = dynamic_cast<const PhotoCore::RectangleInfoDetailsBase::QuarterBox&>(settings);
    const auto* line = dynamic_cast<const PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase*>(&settings);
    // Markers have no line settings.
    const double outlineWidth = line ? DrawnOutlineWidth(*line) : 0.0;
    const double smallest = line ? 2 * outlineWidth : 1.0;
    const QSizeF frame = CurrentFrameSize(store);

    m_minSize = QSizeF(smallest, smallest);
    // The lower bound also takes over when the frame is empty, and keeps the sides usable as
    // divisors below.
    m_size = QSizeF(std::max(frame.width() * box.width + outlineWidth, smallest),
                    std::max(frame.height() * box.height + outlineWidth, smallest));
    // The shorter side becomes the limit and the longer keeps the ratio: 200 x 100 with a limit of
    // 8 gives 16 x 8.
    if (m_size.height() > m_size.width())
        minBox = QSizeF(smallest, m_size.height() / m_size.width() * smallest);
    else
        minBox = QSizeF(m_size.width() / m_size.height() * smallest, smallest);
}

double RectMetrics::diagonal() const
{
    return calcutateDiagonal(m_size);
}

double RectMetrics::minDiagonal() const
{
    return calcutateDiagonal(minBox);
}
}
