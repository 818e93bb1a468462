#pragma once

#include <Korvel/VovudEro/PicKitUtil/IntToIntMapping.h>

#include <Korvel/PhotoCore/ShapeInfo.h>
#include <Korvel/Proc/Color.h>

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;

namespace Korvel::VovudEro
{
class AbstractSliderWidget;
class ColorPickerWidget;
class LinearConversionSlider;
class LineTypeComboBox;
}

namespace Korvel::VovudEro::VovudEroShape
{
// The settings panel of the shape tools: colours, opacity, thickness, line style and outline
// thickness of a private copy of one shape, showing only the controls the shape's kind has.
class ShapeSettings : public QWidget
{
    Q_OBJECT

public:
    explicit ShapeSettings(QWidget* parent = nullptr);
    ~ShapeSettings() override;

    // A marker's fill colour picker defaults to yellow.
    void Initialize(PhotoCore::ShapeType kind);
    // Shows a copy of the shape; emits nothing.
    void Setup(const PhotoCore::ShapeInfo& shape);
    // Writes the controls' values into another shape.
    void FillSettings(PhotoCore::ShapeInfo& target) const;
    PhotoCore::ShapeInfo GetSettings() const { return edited; }
    Proc::Color GetCurrentColor(bool outline) const;

signals:
    void itemPreview(PhotoCore::ShapeInfo shape);
    void itemStateChanged(PhotoCore::ShapeInfo shape);
    void itemPreviewStart();
    void pipetteClicked();

public slots:
    void OnItemStateChanged();
    void OnLineTypeChanged(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildForm();
    void SetTexts();
    void Connect();

    IntToIntMapping opacityMapping;
    PhotoCore::ShapeInfo edited;

    QFrame* elementPropertiesBox;
    QWidget* colorWidget;
    QLabel* colorLabel;
    ColorPickerWidget* colorPicker;
    QWidget* lineTypeWidget;
    QLabel* lineTypeLabel;
    LineTypeComboBox* lineTypeComboBox;
    AbstractSliderWidget* thicknessSlider;
    AbstractSliderWidget* opacitySlider;
    QFrame* outlinePropertiesBox;
    QLabel* outlineColorLabel;
    ColorPickerWidget* outlineColorPicker;
    LinearConversionSlider* outlineThicknessSlider;
    QFrame* lineLast;
};
}
