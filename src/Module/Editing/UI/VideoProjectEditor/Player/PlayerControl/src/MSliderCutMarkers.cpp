// The markers of the cut controller: the playhead and the cut thumbs with their time edits.

#include "Korvel/Rv/Module/Editing/UI/MSliderCutController.h"

#include "Common/Helpers.h"
#include "Korvel/Util/WidgetStyle.h"
#include "KorvelWidget/MMagnetSliderThumbPoint.h"
#include "KorvelWidget/MSliderThumb.h"
#include "KorvelWidget/MTimeEdit.h"
#include "KorvelWidget/MTimelineSlider.h"

#include <QSignalBlocker>

#include <climits>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
// Used for both directions of the pull between playhead and cut thumb, so each attracts the other
// alike.
const MMagnet::Magnetism CUT_MAGNETISM{10, 10, 10, 10};
}

MSliderCutController::TimelineMarker::TimelineMarker(MSliderCutController* controller, MSliderThumb* thumb)
    : thumb(thumb)
    , controller(controller)
{
}

MSliderCutController::TimelineMarker::~TimelineMarker() = default;

// The magnet point is made here and not in the constructor. CutMarker::Init attaches the
// playhead's point, so the playhead marker has to be initialised before any cut marker.
void MSliderCutController::TimelineMarker::Init()
{
    MSliderThumb* own = thumb;
    QObject::connect(own, &MSliderThumb::dragStarted, controller, [own] { own->setChecked(true); });
    magnetPoint = std::make_unique<MMagnetSliderThumbPoint>(own);
    QObject::connect(own, &MSliderThumb::stepped, controller, [this, own](int delta) {
        // Only the sign of delta counts: a delta of 3 or of 1 moves the thumb by one Step(), and
        // zero counts as forward.
        int step = delta >= 0 ? controller->Step() : -controller->Step();
        const int old = own->value();
        // Keeps old + step from overflowing int; near the limit the step shrinks to the distance
        // left to the slider's maximum.
        if (step > 0 && old > INT_MAX - step)
            step = controller->GetSlider()->maximum() - old;
        own->setValue(old + step);
        // The distance is read back after setValue, so listeners get the real movement, and a step
        // that moved nothing emits nothing. The playhead's steps are left out.
        if (own != controller->GetPlayerThumb() && own->value() != old)
            emit controller->CutThumbStepped(own->value() - old, own);
    });
}

MSliderCutController::CutMarker::~CutMarker()
{
    // The playhead's magnet must let go of magnetPoint before the base class destructor frees it.
    Detach();
}

void MSliderCutController::CutMarker::Init()
{
    // The base part comes first because it creates the magnetPoint attached to the playhead just
    // below.
    TimelineMarker::Init();
    const TimelineMarker& player = controller->m_playerMarker;
    player.thumb->magnet()->attachPoint(magnetPoint.get(), CUT_MAGNETISM);
    thumb->magnet()->attachPoint(player.magnetPoint.get(), CUT_MAGNETISM);
    thumb->setFlag(MSliderThumb::ShowsValueTip, false);
    thumb->installEventFilter(controller);

    MSliderThumb* own = thumb;
    MTimelineSlider* slider = controller->GetSlider();
    QObject::connect(own, &QAbstractButton::toggled, controller, [this](bool checked) { OnThumbToggled(checked); });
    QObject::connect(own, &QAbstractButton::pressed, controller, [this, own, slider] {
        if (slider->isSliderDown())
            return;
        // Keys, wheel and time edit are locked until the release, so during a drag only the mouse
        // changes the value.
        EnableThumbMovingInput(false);
        emit controller->CutThumbPressed(own);
    });
    QObject::connect(own, &QAbstractButton::released, controller, [this, own, slider] {
        if (slider->isSliderDown())
            return;
        EnableThumbMovingInput(true);
        emit controller->CutThumbReleased(own);
    });
    QObject::connect(own, &MSliderThumb::valueChanged, controller,
                     [this, own](int value) { emit controller->CutThumbValueChanged(value, own); });
}

void MSliderCutController::CutMarker::InitTimeEdit(const QString& name)
{
    timeEdit = new MTimeEdit(controller->m_widget);
    Korvel::Util::RemoveMacFocusBorder(timeEdit);
    timeEdit->setObjectName(name);
    timeEdit->hide();
    timeEdit->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    timeEdit->setDisplayFormatList({"mm:ss:zzz", "h:mm:ss:zzz", "hh:mm:ss:zzz"});
    timeEdit->setProperty("forceMaxtimeFormat", true);
    timeEdit->setMSecStep(67);
    QObject::connect(timeEdit.data(), &QDateTimeEdit::timeChanged, controller, [this] { OnTimeEditChanged(); });
}

// Reached from both Destroy and the destructor, so a destroyed marker passes here twice. Either
// thumb may already be gone by then.
void MSliderCutController::CutMarker::Detach()
{
    const TimelineMarker& player = controller->m_playerMarker;
    if (player.thumb)
        player.thumb->magnet()->detachPoint(magnetPoint.get());
    if (thumb)
        thumb->magnet()->detachPoint(player.magnetPoint.get());
}

void MSliderCutController::CutMarker::Destroy()
{
    Detach();
    // The slider finds the thumb by object name, so the markers' names must differ.
    if (thumb)
        controller->GetSlider()->removeThumb(thumb->objectName());
    delete timeEdit.data();
}

void MSliderCutController::CutMarker::UpdateTimeEditPos()
{
    if (!timeEdit || !thumb)
        return;
    // Without the blocker, setTime would emit timeChanged and run OnTimeEditChanged, which writes
    // the thumb back and reports an edit the user did not make.
    const QSignalBlocker blocker(timeEdit.data());
    timeEdit->move(thumb->mapTo(controller->m_widget, controller->m_timeEditOffset));
    timeEdit->setTime(SliderPosition2QTime(controller->GetSlider(), thumb->value()));
}

void MSliderCutController::CutMarker::OnTimeEditChanged()
{
    const int old = thumb->value();
    thumb->setValue(QTime2SliderPosition(controller->GetSlider(), timeEdit->time()));
    // Sends the position the thumb accepted, not the one typed, followed by the position before
    // the edit.
    emit controller->CutTimeEditValueChanged(thumb->value(), old);
}

void MSliderCutController::CutMarker::OnThumbToggled(bool checked)
{
    // Hides the time edits of the other markers, so that at most the one of this thumb stays
    // visible.
    for (const auto& marker : controller->m_cutMarkers)
        if (marker.get() != this && marker->timeEdit)
            marker->timeEdit->hide();
    if (timeEdit)
        timeEdit->setVisible(checked);
    // Unchecking a cut thumb hands the selection back to the playhead.
    if (!checked)
        controller->GetPlayerThumb()->setChecked(true);
    emit controller->CutThumbToggled(thumb);
}

void MSliderCutController::CutMarker::EnableThumbMovingInput(bool enable)
{
    thumb->setFlag(MSliderThumb::KeyMoving, enable);
    thumb->setFlag(MSliderThumb::WheelMoving, enable);
    if (timeEdit)
        timeEdit->setEnabled(enable);
}

MSliderCutController::Point::Point(int position)
    : position(position)
{
}

MSliderCutController::Point::Point(CutMarker& marker)
    : marker(&marker)
{
}

// A point built from a marker follows its thumb live, so two calls can differ after a drag.
// Without a marker, or once the thumb is gone, the stored position is returned.
int MSliderCutController::Point::GetPos() const
{
    return marker && marker->thumb ? marker->thumb->value() : position;
}
}
