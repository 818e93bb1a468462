#pragma once

#include <Korvel/VovudEro/PicKitUtil/PipetteButton.h>

#include <QColor>

namespace Korvel::Gui::Pipette
{
// The palette a pipette shows when its host hands in none: a small window of its own, above the
// pipette's screen windows and never focused, filled with the colour under the cursor inside a
// dark and a light ring, so that it stands out on any background. It belongs to the widget it is
// made for; closing it never quits the application.
class SwatchPalette : public AbstractFloatingPalette
{
public:
    // Side of the square swatch, rings included.
    static constexpr int SIDE = 24;

    explicit SwatchPalette(QWidget* owner);

    void SetColor(const QColor& color) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};
}
