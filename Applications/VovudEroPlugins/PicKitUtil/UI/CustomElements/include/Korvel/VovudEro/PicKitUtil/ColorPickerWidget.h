#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <memory>

class QToolButton;

namespace Korvel::Gui
{
class IScreenGrabber;
class RColorPicker;
}

namespace Korvel::VovudEro
{
class Ui_ColorPickerWidget;

// The colour control of the drawing panels: one fixed row of a screen pipette, a wide button
// showing the current colour and a small colour picker button. A colour chosen either way is
// shown on the wide button and announced with changedColor; a colour set by code is only shown.
// A change of the drawing tool (on the event bus) drops a pick in progress.
class ColorPickerWidget : public QWidget
{
    Q_OBJECT
public:
    enum Policy
    {
        // The wide button is not checkable; a click on it clicks the colour picker button.
        OpenPicker = 0,
        // The wide button is checkable and a click only toggles it.
        Checkable = 1
    };

    explicit ColorPickerWidget(QWidget* parent = nullptr);
    ~ColorPickerWidget() override;

    QColor color() const;
    // Shows a colour without announcing it.
    void setColor(const QColor& color);
    // The tool tip of the wide button and the picker button; the widget keeps none and the
    // pipette its own.
    void setToolTip(const QString& text);

    // Where the pipette reads the screen: the host's screenshot taker (none: the pipette picks nothing).
    void SetScreenGrabber(std::shared_ptr<const Korvel::Gui::IScreenGrabber> grabber);

    Korvel::Gui::RColorPicker* GetColorPicker() const;
    QToolButton* GetButton() const;
    void SetPolicy(Policy policy);

signals:
    void changedColor(QColor color);
    void pipetteClicked();

public slots:
    void OnDrawingToolChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setColorInternal(const QColor& color);

    Ui_ColorPickerWidget* m_form;
    Policy m_policy = OpenPicker;
};
}
