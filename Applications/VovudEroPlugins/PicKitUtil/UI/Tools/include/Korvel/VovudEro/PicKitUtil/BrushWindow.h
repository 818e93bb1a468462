#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class Ui_BrushWindow;

namespace Korvel::VovudEro
{
// A small frameless, transparent window on top of everything that shows one pixmap centred (the
// brush at its size) and fades out.
class BrushWindow : public QWidget
{
    Q_OBJECT
public:
    explicit BrushWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~BrushWindow() override;

    // Shows the pixmap at full opacity, stopping a fade under way.
    void show(const QPixmap& pixmap);
    // Fades out over one second, then hides.
    void hide();

private:
    std::unique_ptr<Ui_BrushWindow> m_ui;
    QPointer<QGraphicsOpacityEffect> m_opacity;
    QPointer<QPropertyAnimation> m_fade;
};
}
