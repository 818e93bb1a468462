#pragma once

#include <Korvel/VovudEro/PicKitUtil/StyleFix.h>

#include <QCursor>
#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace Korvel::VovudEro
{
// A button (QToolButton or QPushButton) that opens a pop-up window whose right edge lines up with
// its own, below or above it, and closes it again on a second click. Callers fill popup().
template <class B>
class ButtonWithPopup : public B
{
public:
    enum Position
    {
        Bottom = 0,
        Top = 1, // every value but Bottom opens above
    };

    explicit ButtonWithPopup(QWidget* parent) : B(parent)
    {
        m_popup = new QWidget(this, Qt::Popup);
        m_popup->setObjectName(QStringLiteral("popup"));
        m_popup->installEventFilter(this);
        m_popup->hide();
        QObject::connect(this, &B::clicked, this, [this] {
            ShowPopup(!m_pressedOnButton);
            m_pressedOnButton = false;
        });
        StyleFix::Instance().TrackHover(this, QString());
    }

    QPointer<QWidget> popup() const { return m_popup; }
    // Both take effect at the next opening.
    void SetPopupOffset(const QPoint& offset) { m_offset = offset; }
    void SetPosition(Position position) { m_position = position; }

    void ShowPopup(bool show)
    {
        if (!m_popup)
            return;
        if (!show)
        {
            m_popup->hide();
            this->setChecked(false);
            return;
        }
        m_popup->adjustSize();
        const bool bottom = m_position == Bottom;
        const QPoint anchor = this->mapToGlobal(QPoint(this->width(), bottom ? this->height() : 0));
        const int y = bottom ? anchor.y() - m_offset.y() : anchor.y() - m_popup->height() - m_offset.y();
        m_popup->move(anchor.x() - m_popup->width() - m_offset.x(), y);
        m_popup->show();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_popup.data())
        {
            if (event->type() == QEvent::MouseButtonPress)
                m_pressedOnButton = this->rect().contains(this->mapFromGlobal(QCursor::pos()));
            else if (event->type() == QEvent::Hide)
                this->setChecked(false);
        }
        return false;
    }

private:
    QPointer<QWidget> m_popup;
    QPoint m_offset;
    Position m_position = Bottom;
    bool m_pressedOnButton = false;
};
}
