/*
 * Two widgets hold the colours and sizes of the sights so that a Qt style sheet can fill them in
 * with qproperty- entries. MEMBER binds each property straight to a public field, so a write from
 * the sheet lands in the field and needs no setter. Qt applies such entries when the widget is
 * polished; until then the fields hold their defaults.
 */
#pragma once

#include <QColor>
#include <QWidget>

namespace Korvel::Rv::Service::AreaSelector
{
// Looks of the magnifier; the style sheet sets them through "magnifierSightStyle".
class MagnifierSightStyle : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor guidesBorderColor MEMBER guidesBorderColor)
    Q_PROPERTY(QColor magnifierColor MEMBER magnifierColor)
    Q_PROPERTY(QColor magnifierBorderColor MEMBER magnifierBorderColor)
    Q_PROPERTY(int magnifierBorderWidth MEMBER magnifierBorderWidth)
public:
    MagnifierSightStyle();

    // Without an initializer a QColor starts out invalid, and stays so until the constructor or
    // the style sheet assigns it.
    QColor guidesBorderColor;
    QColor magnifierColor;
    QColor magnifierBorderColor;
    // The property has no NOTIFY signal, so a later change is seen only by code that reads the
    // field again.
    int magnifierBorderWidth = 2;
};

// Looks of the picker crosshair; the style sheet sets them through "pickerSightStyle".
class PickerSightStyle : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor guidesFirstColor MEMBER guidesFirstColor)
    Q_PROPERTY(QColor guidesSecondColor MEMBER guidesSecondColor)
    Q_PROPERTY(qreal guidesFirstLength MEMBER guidesFirstLength)
    Q_PROPERTY(qreal guidesSecondLength MEMBER guidesSecondLength)
    Q_PROPERTY(int guidesThickness MEMBER guidesThickness)
    Q_PROPERTY(int guidesMainLength MEMBER guidesMainLength)
    Q_PROPERTY(int guidesTailLength MEMBER guidesTailLength)
    Q_PROPERTY(int guidesTailThickness MEMBER guidesTailThickness)
    Q_PROPERTY(QColor firstCircleBrushColor MEMBER firstCircleBrushColor)
    Q_PROPERTY(QColor firstCirclePenColor MEMBER firstCirclePenColor)
    Q_PROPERTY(int firstCirclePenWidth MEMBER firstCirclePenWidth)
    Q_PROPERTY(int firstCircleRadius MEMBER firstCircleRadius)
    Q_PROPERTY(QColor secondCircleBrushColor MEMBER secondCircleBrushColor)
    Q_PROPERTY(QColor secondCirclePenColor MEMBER secondCirclePenColor)
    Q_PROPERTY(int secondCirclePenWidth MEMBER secondCirclePenWidth)
    Q_PROPERTY(int secondCircleRadius MEMBER secondCircleRadius)
public:
    PickerSightStyle();

    QColor guidesFirstColor;
    QColor guidesSecondColor;
    qreal guidesFirstLength = 4.0;
    qreal guidesSecondLength = 2.0;
    int guidesThickness = 1;
    int guidesMainLength = 50;
    int guidesTailLength = 105;
    int guidesTailThickness = 3;
    QColor firstCircleBrushColor;
    QColor firstCirclePenColor;
    int firstCirclePenWidth = 2;
    int firstCircleRadius = 12;
    QColor secondCircleBrushColor;
    QColor secondCirclePenColor;
    int secondCirclePenWidth = 3;
    // With strokes centred on the outline, as QPen draws them, the defaults cover radii 11 to 13
    // and 20.5 to 23.5, so the two circles do not touch.
    int secondCircleRadius = 22;
};
}
