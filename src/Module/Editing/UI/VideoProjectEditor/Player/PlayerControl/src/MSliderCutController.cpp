/*
 * Holds the trimming logic on top of the slider. Marker changes run through a fixed sequence:
 * update the marker list, rebuild points and intervals with UpdateIntervals, then set the drawn
 * ranges and announce the selection through UpdateRanges or SetupDefaultRanges. Moving a cut thumb
 * triggers UpdateAllCutLimits, which keeps neighbours a minimum gap apart and refreshes the
 * selection. RemoveInterval and InsertInterval drop the cut markers first, then change the
 * slider's length and end time together, so that the scale between positions and times is kept.
 */
#include "Korvel/Rv/Module/Editing/UI/MSliderCutController.h"

#include "Common/Helpers.h"
#include "KorvelWidget/MMagnetSliderThumbPoint.h"
#include "KorvelWidget/MSliderThumb.h"
#include "KorvelWidget/MTimeEdit.h"
#include "KorvelWidget/MTimelineSlider.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
constexpr long long MINIMUM_GAP_MS = 67;
constexpr long long STEP_MS = 100;

bool IsArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}
}

MSliderCutController::MSliderCutController(MTimelineSlider* slider, QWidget* widget)
    : QObject(widget)
    , m_widget(widget)
    , m_slider(slider)
    , m_playerMarker(this, slider->mainThumb())
{
    m_playerMarker.Init();
    m_playerMarker.thumb->setChecked(true);
    m_playerMarker.thumb->setFlag(MSliderThumb::KeyMoving, false);
    // Mouse and key events are watched on both the playhead thumb and the slider; Resize is acted
    // on for the slider alone.
    m_playerMarker.thumb->installEventFilter(this);
    m_slider->installEventFilter(this);
    connect(m_slider, &QAbstractSlider::sliderPressed, this, &MSliderCutController::DisableSelectedMarker);
    connect(m_slider, &QAbstractSlider::sliderReleased, this, &MSliderCutController::OnSliderReleased);
    UpdateIntervals();
    SetupDefaultRanges();
}

MSliderCutController::~MSliderCutController()
{
    // Markers hold a raw pointer back to this controller, so they are destroyed while its other
    // members still exist.
    m_cutMarkers.clear();
}

int MSliderCutController::MinimumGap() const
{
    return m_slider->time2position(MINIMUM_GAP_MS);
}

int MSliderCutController::Step() const
{
    return m_slider->time2position(STEP_MS);
}

void MSliderCutController::RemoveAllCutMarkers()
{
    for (const auto& marker : m_cutMarkers)
        marker->Destroy();
    m_cutMarkers.clear();
}

void MSliderCutController::ClearAndRebuild()
{
    // m_points and m_intervals still refer to the destroyed markers at this point, so they are
    // rebuilt at once.
    RemoveAllCutMarkers();
    UpdateIntervals();
    SetupDefaultRanges();
}

void MSliderCutController::AddCutMarkers(const AddCutMarkerParams& first, const AddCutMarkerParams& second)
{
    // Starting from no cut markers leaves exactly two afterwards, the one case in which
    // UpdateRanges selects the part between them.
    ClearAndRebuild();
    AddCutMarker(first);
    AddCutMarker(second);
    UpdateRanges();
}

void MSliderCutController::RemoveCutMarkers()
{
    ClearAndRebuild();
}

void MSliderCutController::AddCutMarker(const AddCutMarkerParams& params)
{
    auto marker = std::make_unique<CutMarker>(this, m_slider->addThumb(params.name + QString::number(m_thumbCounter++)));
    MSliderThumb* thumb = marker->thumb;
    thumb->setToolTip(params.toolTip);
    // The value is set before valueChanged is connected, so placing the thumb does not start a
    // limit update while the marker is still missing from m_cutMarkers.
    thumb->setValue(params.value);
    thumb->setStyleName(params.name);
    thumb->repolish();
    thumb->setVisible(true);
    thumb->setChecked(false);
    marker->Init();
    marker->InitTimeEdit(params.timeEditName);
    connect(thumb, &MSliderThumb::valueChanged, this, &MSliderCutController::UpdateAllCutLimits);
    // Inserting before the first marker at or beyond the new value keeps the list ascending: 200
    // goes between 100 and 300. FindCutMarkerAtPos and UpdateCutLimits depend on that order.
    auto at = std::find_if(m_cutMarkers.begin(), m_cutMarkers.end(),
                           [&](const auto& other) { return other->thumb->value() >= params.value; });
    m_cutMarkers.insert(at, std::move(marker));
    // Every marker's neighbours may have changed, not only the new one's: limiting only the new
    // marker would let an old one be dragged across it.
    for (size_t i = 0; i < m_cutMarkers.size(); ++i)
        UpdateCutLimits(i);
    UpdateIntervals();
    SetupDefaultRanges();
    if (m_slider->currentThumb() != m_slider->mainThumb())
        m_slider->currentThumb()->setChecked(false);
}

void MSliderCutController::ForEachCutThumb(const std::function<void(MSliderThumb&)>& function)
{
    for (const auto& marker : m_cutMarkers)
        function(*marker->thumb);
}

MSliderCutController::CutMarkers::iterator MSliderCutController::FindCutMarkerAtPos(int position)
{
    // The binary search needs ascending markers. It yields the first one at or after the position,
    // so equality is tested separately.
    auto it = std::lower_bound(m_cutMarkers.begin(), m_cutMarkers.end(), position,
                               [](const auto& marker, int pos) { return marker->thumb->value() < pos; });
    return it != m_cutMarkers.end() && (*it)->thumb->value() == position ? it : m_cutMarkers.end();
}

MSliderThumb* MSliderCutController::GetThumbAtPos(int position)
{
    auto it = FindCutMarkerAtPos(position);
    return it == m_cutMarkers.end() ? nullptr : (*it)->thumb.data();
}

MSliderThumb* MSliderCutController::GetActiveThumb() const
{
    // At most one thumb is expected to be checked; the first checked cut marker wins, and the
    // playhead is the fallback.
    for (const auto& marker : m_cutMarkers)
        if (marker->thumb->isChecked())
            return marker->thumb;
    return GetPlayerThumb();
}

MSliderThumb* MSliderCutController::GetPlayerThumb() const
{
    return m_playerMarker.thumb;
}

MTimelineSlider* MSliderCutController::GetSlider() const
{
    return m_slider;
}

void MSliderCutController::Play()
{
    for (const auto& marker : m_cutMarkers)
        marker->thumb->setChecked(false);
    GetPlayerThumb()->setChecked(true);
}

void MSliderCutController::SetTimeEditOffset(const QPoint& offset)
{
    m_timeEditOffset = offset;
}

MSliderCutController::CutInterval MSliderCutController::GetSelectedInterval() const
{
    // The default positions of -1 make the result fail IsIntervalValid.
    if (!m_selectedInterval)
        return {};
    const int begin = m_selectedInterval->begin->GetPos();
    const int end = m_selectedInterval->end->GetPos();
    return {begin, end, m_slider->position2time(begin), m_slider->position2time(end)};
}

void MSliderCutController::SetSelectedInterval(Interval* interval)
{
    m_selectedInterval = interval;
    emit SelectedIntervalChanged(interval != nullptr);
}

bool MSliderCutController::IsIntervalValid(const CutInterval& interval) const
{
    // Tests just for the -1 marks. An interval of zero length passes here and is refused by the
    // length test in IsIntervalDeletable.
    return interval.beginPos != -1 && interval.endPos != -1;
}

bool MSliderCutController::IsIntervalDeletable(const CutInterval& interval) const
{
    if (!IsIntervalValid(interval))
        return false;
    const long long length = static_cast<long long>(interval.endPos) - interval.beginPos;
    // More than the minimum gap has to remain. On a slider from 0 to 1000 with a gap of 10, rest
    // is 990, so lengths from 10 to 989 are accepted. The 64-bit arithmetic keeps the differences
    // from overflowing int.
    const long long rest = static_cast<long long>(m_slider->maximum()) - MinimumGap() - m_slider->minimum();
    return length >= MinimumGap() && rest > length;
}

bool MSliderCutController::RemoveInterval(const CutInterval& interval)
{
    if (!IsIntervalDeletable(interval))
        return false;
    const int length = interval.endPos - interval.beginPos;
    const long long duration = interval.endTime - interval.beginTime;
    // Example: on a slider 0 to 1000 lasting 100 s, removing 200 to 500 leaves a maximum of 700
    // and an end time of 70 s. A splice at 700 moves to 400, the playhead goes to 200 and a new
    // splice marks 200.
    ClearAndRebuild();
    RemoveSpliceMarkersInsideInterval(interval);
    m_slider->setMaximum(m_slider->maximum() - length);
    m_slider->setEndTime(m_slider->endTime() - duration);
    m_slider->setValue(interval.beginPos);
    // The last point was taken from the old maximum; it has to be renewed before
    // UpdateAllCutLimits reads the points through UpdateRanges.
    UpdateIntervals();
    UpdateAllCutLimits();
    emit IntervalRemoved(interval);
    // Comes after RemoveSpliceMarkersInsideInterval, which would have removed a marker at
    // beginPos. Receivers of IntervalRemoved therefore do not yet see this splice in
    // GetSpliceValues.
    AddSpliceMarker(interval.beginPos);
    return true;
}

bool MSliderCutController::InsertInterval(const CutInterval& interval)
{
    if (!IsIntervalValid(interval))
        return false;
    ClearAndRebuild();
    // Mirrors RemoveInterval: with 200 to 500 put back, a maximum of 700 becomes 1000 again.
    m_slider->setMaximum(m_slider->maximum() + (interval.endPos - interval.beginPos));
    m_slider->setEndTime(m_slider->endTime() + (interval.endTime - interval.beginTime));
    m_slider->setValue(interval.beginPos);
    UpdateIntervals();
    UpdateAllCutLimits();
    emit IntervalInserted(interval);
    return true;
}

std::vector<int> MSliderCutController::GetSpliceValues() const
{
    std::vector<int> values;
    for (MSliderThumb* thumb : m_spliceThumbs)
        values.push_back(thumb->value());
    return values;
}

void MSliderCutController::SetSpliceMarkers(const std::vector<int>& values)
{
    // Existing thumbs are reused in order, then the surplus is removed or the shortfall added.
    // With three thumbs and two values, two are moved and the third goes. The values should be
    // ascending, as GetSpliceValues returns them, or the reused thumbs end up out of order.
    const size_t kept = std::min(values.size(), m_spliceThumbs.size());
    for (size_t i = 0; i < kept; ++i)
        PlaceSpliceThumb(*m_spliceThumbs[i], values[i]);
    for (size_t i = kept; i < m_spliceThumbs.size(); ++i)
        m_slider->removeThumb(m_spliceThumbs[i]->objectName());
    m_spliceThumbs.resize(kept);
    for (size_t i = kept; i < values.size(); ++i)
        AddSpliceMarker(values[i]);
}

void MSliderCutController::AddSpliceMarker(int position)
{
    MSliderThumb* thumb = m_slider->addThumb("spliceBorder" + QString::number(++m_thumbCounter));
    PlaceSpliceThumb(*thumb, position);
    thumb->setStyleName("spliceBorder");
    thumb->repolish();
    thumb->setVisible(true);
    // Splice markers just show where a part was removed; they take neither input nor focus.
    for (auto flag : {MSliderThumb::Interactive, MSliderThumb::Focusable, MSliderThumb::ShowsValueTip})
        thumb->setFlag(flag, false);
    auto at = std::find_if(m_spliceThumbs.begin(), m_spliceThumbs.end(),
                           [&](MSliderThumb* other) { return other->value() >= position; });
    m_spliceThumbs.insert(at, thumb);
}

// A thumb takes its limits from the slider when it is made and keeps them; a splice thumb made
// on a shorter timeline would clamp a position restored after an undo lengthened it again.
void MSliderCutController::PlaceSpliceThumb(MSliderThumb& thumb, int position)
{
    thumb.setMinimum(m_slider->minimum());
    thumb.setMaximum(m_slider->maximum());
    thumb.setValue(position);
}

void MSliderCutController::RemoveSpliceMarkersInsideInterval(const CutInterval& interval)
{
    std::vector<MSliderThumb*> kept;
    for (MSliderThumb* thumb : m_spliceThumbs)
    {
        // Both edges count as inside, since a splice on either edge would fall onto beginPos,
        // where RemoveInterval puts its own marker.
        if (thumb->value() >= interval.beginPos && thumb->value() <= interval.endPos)
        {
            m_slider->removeThumb(thumb->objectName());
            continue;
        }
        if (thumb->value() > interval.endPos)
            thumb->setValue(thumb->value() - (interval.endPos - interval.beginPos));
        kept.push_back(thumb);
    }
    m_spliceThumbs = kept;
}

void MSliderCutController::UpdateIntervals()
{
    // The selection points into m_intervals, so it is dropped before that list is cleared. No
    // signal is sent here; callers follow up with SetupDefaultRanges or UpdateRanges, which emit
    // it.
    m_selectedInterval = nullptr;
    m_intervals.clear();
    m_points.clear();
    m_points.reserve(m_cutMarkers.size() + 2);
    m_points.emplace_back(m_slider->minimum());
    for (const auto& marker : m_cutMarkers)
        m_points.emplace_back(*marker);
    m_points.emplace_back(m_slider->maximum());
    // Addresses are taken once all points are in place, because growth of m_points would
    // invalidate them. Points at the same position yield no interval: on 0 to 1000, markers at 0
    // and 500 give 0 to 500 and 500 to 1000.
    for (size_t i = 0; i + 1 < m_points.size(); ++i)
        if (m_points[i].GetPos() != m_points[i + 1].GetPos())
            m_intervals.push_back({&m_points[i], &m_points[i + 1]});
}

void MSliderCutController::SetupDefaultRanges()
{
    m_slider->setRanges({{m_slider->minimum(), m_slider->maximum(), false}});
    SetSelectedInterval(nullptr);
}

void MSliderCutController::UpdateRanges()
{
    // Four points are the two slider ends plus two cut markers; with any other number there is no
    // part to select.
    if (m_points.size() != 4)
        return SetupDefaultRanges();
    const int c = m_points[1].GetPos();
    const int d = m_points[2].GetPos();
    QList<MSlider::Range> ranges;
    // A marker sitting on a slider end would give an empty range beside it, so that range is left
    // out.
    if (c != m_slider->minimum())
        ranges.append({m_slider->minimum(), c, false});
    ranges.append({c, d, true});
    if (d != m_slider->maximum())
        ranges.append({d, m_slider->maximum(), false});
    m_slider->setRanges(ranges);
    auto it = std::find_if(m_intervals.begin(), m_intervals.end(),
                           [&](const Interval& interval) { return interval.begin->GetPos() == c && interval.end->GetPos() == d; });
    // When both markers share a position there is no interval between them, and the selection
    // becomes empty.
    SetSelectedInterval(it == m_intervals.end() ? nullptr : &*it);
}

void MSliderCutController::UpdateCutLimits(size_t index)
{
    if (index >= m_cutMarkers.size())
        return;
    const size_t last = m_cutMarkers.size() - 1;
    // With a gap of 10 on a slider 0 to 1000, markers at 200 and 500 may move within 0 to 490 and
    // 210 to 1000. The outer markers can reach the slider's ends.
    const int lower = index == 0 ? m_slider->minimum() : m_cutMarkers[index - 1]->thumb->value() + MinimumGap();
    const int upper = index == last ? m_slider->maximum() : m_cutMarkers[index + 1]->thumb->value() - MinimumGap();
    CutMarker& marker = *m_cutMarkers[index];
    {
        // New limits can clamp the value, and valueChanged leads back to UpdateAllCutLimits;
        // blocking the signals prevents that recursion.
        const QSignalBlocker blocker(marker.thumb.data());
        if (marker.thumb->minimum() != lower)
            marker.thumb->setMinimum(lower);
        if (marker.thumb->maximum() != upper)
            marker.thumb->setMaximum(upper);
    }
    if (marker.timeEdit)
    {
        // Narrowing the time limits may alter the shown time, which must not be taken for an edit
        // by the user.
        const QSignalBlocker blocker(marker.timeEdit.data());
        marker.timeEdit->setMinimumTime(SliderPosition2QTime(m_slider, lower));
        marker.timeEdit->setMaximumTime(SliderPosition2QTime(m_slider, upper));
    }
    marker.UpdateTimeEditPos();
}

void MSliderCutController::UpdateAllCutLimits()
{
    for (size_t i = 0; i < m_cutMarkers.size(); ++i)
        UpdateCutLimits(i);
    UpdateRanges();
}

void MSliderCutController::DisableSelectedMarker()
{
    if (m_slider->currentThumb() != m_slider->mainThumb())
        m_slider->currentThumb()->setChecked(false);
}

void MSliderCutController::OnSliderReleased()
{
    UpdateRanges();
    m_slider->update();
    if (GetPlayerThumb()->isChecked())
        return;
    for (const auto& marker : m_cutMarkers)
        if (marker->thumb->isChecked())
            return marker->EnableThumbMovingInput(true);
}

void MSliderCutController::Reset()
{
    // Intervals, points and selection go before the markers they refer to. The slider's maximum
    // and end time are not touched, so undoing earlier removals' shortening is up to the caller.
    m_intervals.clear();
    m_points.clear();
    m_thumbCounter = 0;
    m_selectedInterval = nullptr;
    RemoveAllCutMarkers();
    for (MSliderThumb* thumb : m_spliceThumbs)
        m_slider->removeThumb(thumb->objectName());
    m_spliceThumbs.clear();
    UpdateIntervals();
    SetupDefaultRanges();
}

bool MSliderCutController::eventFilter(QObject* object, QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        m_mouseSeen = true;
        break;
    case QEvent::KeyPress:
    {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!IsArrow(key->key()))
            break;
        // If a mouse button is used while an arrow key is held, the key's repeats are swallowed
        // until an arrow is pressed afresh; otherwise the held key would go on moving a thumb
        // after the click.
        if (!key->isAutoRepeat())
            m_mouseSeen = false;
        else if (m_mouseSeen)
            return true;
        break;
    }
    case QEvent::Resize:
        if (object == m_slider)
        {
            for (const auto& marker : m_cutMarkers)
            {
                // A resize changes where a value lies on screen but not the value itself, so each
                // cut thumb is placed again at its own value before its time edit follows.
                m_slider->moveThumbTo(marker->thumb, marker->thumb->value());
                marker->UpdateTimeEditPos();
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(object, event);
}
}
