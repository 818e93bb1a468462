#pragma once

#include <QSpinBox>

namespace Korvel::VovudEro
{
// The slider widgets' spin box: "+" never arrives, no number may start with 0, and the wheel over
// it first takes the keyboard focus away from whichever widget holds it.
class ValidationSpinBox : public QSpinBox
{
public:
    explicit ValidationSpinBox(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
}
