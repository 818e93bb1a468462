#pragma once

#include <QProxyStyle>

namespace Korvel::Rv::UI
{
// The application's style: Fusion, with no layout margins or vertical spacing in progress
// dialogs, slider grooves that jump to a left or middle click, and dynamic properties on the
// buttons of button boxes and message boxes (role, standard button, default button, message
// box capabilities) that the style sheet selects on.
class RvStyle : public QProxyStyle
{
    Q_OBJECT
public:
    RvStyle();
    ~RvStyle() override;

    void polish(QWidget* widget) override;
    int pixelMetric(QStyle::PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(QStyle::StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    using QProxyStyle::polish;
};

// Names the style writes: the role and standard-button names of a dialog button box.
QString ButtonRoleName(int role);
QString StandardButtonName(int standardButton);
}
