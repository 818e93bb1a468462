#pragma once

#include <QLabel>

namespace Korvel::Rv::Service::Tutorial
{
// The picture of the docked sidebar next to an onboarding slide. The style sheet draws it by
// the widget's "Image" and "ScreenEdge" properties.
class SidebarImageWidget : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
};
}
