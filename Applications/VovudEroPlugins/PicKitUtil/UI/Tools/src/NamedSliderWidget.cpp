/*
 * Sliders of this class announce each valueChanging(int) under the UPDATE_SETTINGS connector id,
 * so a receiver registered for that id needs no pointer to the slider.
 */
#include "Korvel/VovudEro/PicKitUtil/NamedSliderWidget.h"

#include <Korvel/VovudEro/IObjectsConnectorID.h>

#include <Korvel/Util/ObjectsConnector.h>

namespace Korvel::VovudEro
{
NamedSliderWidget::NamedSliderWidget(QWidget* parent, Qt::WindowFlags flags)
    : AbstractSliderWidget(parent, flags)
{
    Util::ObjectsConnector::registerEmitter(VovudEroInt::IObjectsConnectorID::UPDATE_SETTINGS, this,
                                            SIGNAL(valueChanging(int)), false);
}

NamedSliderWidget::~NamedSliderWidget() = default;
}
