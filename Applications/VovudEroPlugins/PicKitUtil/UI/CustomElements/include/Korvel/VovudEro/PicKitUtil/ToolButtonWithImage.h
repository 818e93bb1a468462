#pragma once

#include <QPixmap>
#include <QToolButton>

namespace Korvel::VovudEro
{
// A checkable tool button that shows a preview picture centred in it, under or over its own
// painting; disabled, it is drawn at one third opacity unless told otherwise.
class ToolButtonWithImage : public QToolButton
{
public:
    // The flags are not used.
    explicit ToolButtonWithImage(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void setPreview(const QPixmap& preview);
    void setPaintBeforeStyling(bool before);
    void setDisableStateOpacity(double opacity);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintPreview();

    QPixmap m_preview;
    bool m_paintBeforeStyling = true;
};
}
