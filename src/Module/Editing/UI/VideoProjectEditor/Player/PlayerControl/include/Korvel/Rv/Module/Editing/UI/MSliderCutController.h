/*
 * Keeps the timeline's cut markers and splice thumbs in position order and derives from them a
 * list of points and the intervals between neighbouring points. The selected interval is a raw
 * pointer into m_intervals, whose elements point into m_points, so a change to the marker list or
 * to the slider's length has to be followed by UpdateIntervals. Positions are slider units on the
 * current, already shortened timeline. Removing an interval shortens the slider and shifts what
 * lies behind it; inserting one lengthens the slider again.
 */
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class MMagnetSliderThumbPoint;
class MSliderThumb;
class MTimeEdit;
class MTimelineSlider;
class QWidget;

namespace Korvel::Rv::Module::Editing::UI
{
// Turns the editor's timeline slider into a trimming control: the playhead marker, two cut
// markers with time edits bounding the part to remove, splice markers where removed parts were,
// the intervals between markers and their drawn ranges, and removing or re-inserting an interval.
class MSliderCutController : public QObject
{
    Q_OBJECT
public:
    // A copy by value of an interval's positions and times, so it outlives the rebuilds that
    // invalidate Interval and can be kept for an undo. Positions of -1 mean that there is no
    // interval.
    struct CutInterval
    {
        int beginPos = -1;
        int endPos = -1;
        std::int64_t beginTime = -1;
        std::int64_t endTime = -1;
    };

    struct AddCutMarkerParams
    {
        QString name;
        QString toolTip;
        QString timeEditName;
        int value = 0;
    };

    class TimelineMarker
    {
    public:
        TimelineMarker(MSliderCutController* controller, MSliderThumb* thumb);
        virtual ~TimelineMarker();
        virtual void Init();

        QPointer<MSliderThumb> thumb;
        std::unique_ptr<MMagnetSliderThumbPoint> magnetPoint;
        MSliderCutController* controller;
    };

    class CutMarker : public TimelineMarker
    {
    public:
        using TimelineMarker::TimelineMarker;
        ~CutMarker() override;
        void Init() override;
        void InitTimeEdit(const QString& name);
        void Destroy();
        void UpdateTimeEditPos();
        void OnTimeEditChanged();
        void OnThumbToggled(bool checked);
        void EnableThumbMovingInput(bool enable);

        QPointer<MTimeEdit> timeEdit;

    private:
        void Detach();
    };

    // One end of an interval: an end of the slider or a cut marker, as UpdateIntervals builds
    // them.
    struct Point
    {
        explicit Point(int position);
        explicit Point(CutMarker& marker);
        int GetPos() const;

        int position = 0;
        CutMarker* marker = nullptr;
    };

    // Both pointers refer to elements of m_points and dangle after the next UpdateIntervals; take
    // a CutInterval from GetSelectedInterval to keep the values.
    struct Interval
    {
        const Point* begin;
        const Point* end;
    };

    using CutMarkers = std::vector<std::unique_ptr<CutMarker>>;

    MSliderCutController(MTimelineSlider* slider, QWidget* widget);
    ~MSliderCutController() override;

    void AddCutMarkers(const AddCutMarkerParams& first, const AddCutMarkerParams& second);
    void RemoveCutMarkers();
    void AddCutMarker(const AddCutMarkerParams& params);
    void ForEachCutThumb(const std::function<void(MSliderThumb&)>& function);
    CutMarkers::iterator FindCutMarkerAtPos(int position);
    MSliderThumb* GetThumbAtPos(int position);
    MSliderThumb* GetActiveThumb() const;
    MSliderThumb* GetPlayerThumb() const;
    MTimelineSlider* GetSlider() const;
    void Play();
    void SetTimeEditOffset(const QPoint& offset);

    CutInterval GetSelectedInterval() const;
    void SetSelectedInterval(Interval* interval);
    bool IsIntervalValid(const CutInterval& interval) const;
    bool IsIntervalDeletable(const CutInterval& interval) const;
    // Returns false and changes nothing when IsIntervalDeletable refuses the interval.
    bool RemoveInterval(const CutInterval& interval);
    // Expects the positions and times the interval had when it was removed. Splice markers are
    // left alone, so the caller restores them with SetSpliceMarkers.
    bool InsertInterval(const CutInterval& interval);

    std::vector<int> GetSpliceValues() const;
    void SetSpliceMarkers(const std::vector<int>& values);
    void AddSpliceMarker(int position);
    void RemoveSpliceMarkersInsideInterval(const CutInterval& interval);

    void UpdateIntervals();
    void SetupDefaultRanges();
    void UpdateRanges();
    void UpdateCutLimits(size_t index);
    void Reset();
    bool eventFilter(QObject* object, QEvent* event) override;

    // Distances derived from times on every use, so that they follow the slider's scale.
    int MinimumGap() const;
    int Step() const;

public slots:
    void UpdateAllCutLimits();
    void DisableSelectedMarker();
    void OnSliderReleased();

signals:
    void CutThumbPressed(MSliderThumb* thumb);
    void CutThumbToggled(MSliderThumb* thumb);
    void CutThumbReleased(MSliderThumb* thumb);
    void CutThumbValueChanged(int value, MSliderThumb* thumb);
    void CutThumbStepped(int delta, MSliderThumb* thumb);
    void CutTimeEditValueChanged(int newValue, int oldValue);
    void IntervalRemoved(const CutInterval& interval);
    void IntervalInserted(const CutInterval& interval);
    void SelectedIntervalChanged(bool selected);

private:
    void RemoveAllCutMarkers();
    void PlaceSpliceThumb(MSliderThumb& thumb, int position);
    void ClearAndRebuild();

    QWidget* m_widget;
    MTimelineSlider* m_slider;
    TimelineMarker m_playerMarker;
    CutMarkers m_cutMarkers;
    // In ascending order of position. The slider creates and removes these thumbs; this list just
    // refers to them.
    std::vector<MSliderThumb*> m_spliceThumbs;
    std::vector<Point> m_points;
    std::vector<Interval> m_intervals;
    Interval* m_selectedInterval = nullptr;
    // Numbers cut and splice thumbs alike to keep their names distinct, because splice thumbs are
    // removed by object name.
    std::uint32_t m_thumbCounter = 0;
    QPoint m_timeEditOffset;
    // Set by a mouse button event and cleared by a fresh arrow press; while it is set,
    // auto-repeated arrow keys are swallowed.
    bool m_mouseSeen = false;
};
}
