#pragma once

#include <Korvel/VovudEro/PicKitUtil/PipetteButton.h>

#include <QColor>

class QLabel;

namespace Korvel::VovudEro
{
class Ui_FloatingPalette;

// The preview that follows the cursor while the pipette picks: a swatch of the colour under the
// cursor, its red, green and blue values and its hexadecimal name, on a dark translucent
// background. A frameless window above everything that never takes the focus.
class FloatingPalette : public Korvel::Gui::AbstractFloatingPalette
{
public:
    explicit FloatingPalette(QWidget* parent);
    ~FloatingPalette() override;

    void SetColor(const QColor& color) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A new language gives the form its texts again, and the values of the last colour.
    void changeEvent(QEvent* event) override;

private:
    Ui_FloatingPalette* m_form;
    QColor m_color;
};
}
