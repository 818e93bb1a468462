#pragma once

#include <QPixmap>
#include <QWidget>

// Shows a pixmap scaled to fit the widget, keeping its aspect ratio, centred.
class MPixmapWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MPixmapWidget(QWidget* parent = nullptr);
    ~MPixmapWidget() override;

    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_pixmap;
};
