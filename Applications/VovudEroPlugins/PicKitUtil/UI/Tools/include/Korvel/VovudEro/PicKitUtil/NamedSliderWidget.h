#pragma once

#include <Korvel/VovudEro/PicKitUtil/AbstractSliderWidget.h>

namespace Korvel::VovudEro
{
// A slider widget whose every value change by the user goes out on the event bus under
// UPDATE_SETTINGS.
class NamedSliderWidget : public AbstractSliderWidget
{
    Q_OBJECT
public:
    explicit NamedSliderWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~NamedSliderWidget() override;
};
}
