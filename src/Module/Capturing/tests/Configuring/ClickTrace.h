#pragma once

// What became of a click the rig made, told when it did not act: the window that had the
// keyboard at the press, the objects the press and the release went to, and whether the button
// reported a click.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStringList>
#include <QWindow>

#include <string>

namespace Korvel::Testing
{
class ClickTrace : public QObject
{
public:
    ~ClickTrace() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Starts over for a click on `widget`, about to be made.
    void Start(QWidget* widget)
    {
        if (!m_watching)
            QCoreApplication::instance()->installEventFilter(this);
        m_watching = true;
        const QWindow* focus = QGuiApplication::focusWindow();
        m_lines =
            QStringList{QStringLiteral("the keyboard at %1").arg(focus ? focus->objectName() : QStringLiteral("none"))};
        disconnect(m_clicked);
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            m_clicked =
                connect(button, &QAbstractButton::clicked, this, [this] { m_lines << QStringLiteral("clicked"); });
    }

    std::string Text() const { return m_lines.join(QStringLiteral("; ")).toStdString(); }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const char* what = nullptr;
        switch (event->type())
        {
        case QEvent::MouseButtonPress:
        case QEvent::GraphicsSceneMousePress:
            what = "press";
            break;
        case QEvent::MouseButtonDblClick:
        case QEvent::GraphicsSceneMouseDoubleClick:
            what = "double click";
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::GraphicsSceneMouseRelease:
            what = "release";
            break;
        default:
            return false;
        }
        m_lines
            << QStringLiteral("%1 to %2 '%3'").arg(what, receiver->metaObject()->className(), receiver->objectName());
        return false;
    }

private:
    bool m_watching = false;
    QStringList m_lines;
    QMetaObject::Connection m_clicked;
};
}
