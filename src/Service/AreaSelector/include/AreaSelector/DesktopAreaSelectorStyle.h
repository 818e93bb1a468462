/*
 * Holds the selector's look as plain public members, each also exposed as a Qt property. A style
 * sheet writes them by property name, while drawing code can read the members directly. Qt
 * polishes a widget when it is first shown, so an instance that stays hidden needs
 * ensurePolished() before style sheet values reach it.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QWidget>

namespace Korvel::Rv::Service::AreaSelector
{
// Colours, widths and sizes of the selector's drawing. Never shown: the application's style
// sheet sets its properties through the object name "desktopAreaSelectorStyle".
class DesktopAreaSelectorStyle : public QWidget
{
    Q_OBJECT
public:
    enum AreaDecoration
    {
        NO_DECORATION = 0,
        FILL_WHOLE_SCREEN = 1,
        SHADOW_AROUND_AREA = 2
    };
    // Registers the enumerators with the meta-object, which lets a style sheet give a decoration
    // by name, such as SHADOW_AROUND_AREA, instead of a number.
    Q_ENUM(AreaDecoration)

private:
    // MEMBER without NOTIFY writes straight into the field: no setter checks the value and no
    // signal reports it, so code that caches a value must read it again after a restyle. Renaming
    // a property breaks the style sheet rules that set it.
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor)
    Q_PROPERTY(QColor defaultBorderColor MEMBER defaultBorderColor)
    Q_PROPERTY(int defaultBorderWidth MEMBER defaultBorderWidth)
    Q_PROPERTY(int borderMargin MEMBER borderMargin)
    Q_PROPERTY(int blinkingTimeout MEMBER blinkingTimeout)
    Q_PROPERTY(QColor firstBlinkingColor MEMBER firstBlinkingColor)
    Q_PROPERTY(QColor secondBlinkingColor MEMBER secondBlinkingColor)
    Q_PROPERTY(int blinkingBorderWidth MEMBER blinkingBorderWidth)
    Q_PROPERTY(QSize markerSize MEMBER markerSize)
    Q_PROPERTY(int markerBorderWidth MEMBER markerBorderWidth)
    Q_PROPERTY(QColor markerBorderColor MEMBER markerBorderColor)
    Q_PROPERTY(QColor markerBrushColor MEMBER markerBrushColor)
    Q_PROPERTY(QImage centerDragImage MEMBER centerDragImage)
    Q_PROPERTY(QSize centerDragImageSize MEMBER centerDragImageSize)
    Q_PROPERTY(int areaShadowOffset MEMBER areaShadowOffset)
    Q_PROPERTY(int areaShadowRadius MEMBER areaShadowRadius)
    Q_PROPERTY(QColor areaShadowColor MEMBER areaShadowColor)
    Q_PROPERTY(AreaDecoration disabledAreaDecoration MEMBER disabledAreaDecoration)
    Q_PROPERTY(AreaDecoration pointingAreaDecoration MEMBER pointingAreaDecoration)
    Q_PROPERTY(AreaDecoration selectingAreaDecoration MEMBER selectingAreaDecoration)
    Q_PROPERTY(AreaDecoration correctingAreaDecoration MEMBER correctingAreaDecoration)
    Q_PROPERTY(AreaDecoration selectedAreaDecoration MEMBER selectedAreaDecoration)

public:
    DesktopAreaSelectorStyle();
    ~DesktopAreaSelectorStyle() override;

    // Members without an initializer here start as an invalid QColor, a null QImage or a QSize of
    // -1 by -1 until something assigns them.
    QColor backgroundColor;
    QColor defaultBorderColor;
    int defaultBorderWidth = 4;
    int borderMargin = 2;
    int blinkingTimeout = 1000;
    QColor firstBlinkingColor;
    QColor secondBlinkingColor;
    int blinkingBorderWidth = 1;
    QSize markerSize;
    int markerBorderWidth = 3;
    QColor markerBorderColor;
    QColor markerBrushColor;
    QImage centerDragImage;
    QSize centerDragImageSize;
    int areaShadowOffset = 15;
    int areaShadowRadius = 70;
    QColor areaShadowColor;
    // One decoration for each DesktopAreaSelectorMode; by default the style switches from filling
    // to shadow between Selecting and Correcting.
    AreaDecoration disabledAreaDecoration = NO_DECORATION;
    AreaDecoration pointingAreaDecoration = FILL_WHOLE_SCREEN;
    AreaDecoration selectingAreaDecoration = FILL_WHOLE_SCREEN;
    AreaDecoration correctingAreaDecoration = SHADOW_AROUND_AREA;
    AreaDecoration selectedAreaDecoration = SHADOW_AROUND_AREA;
};
}
