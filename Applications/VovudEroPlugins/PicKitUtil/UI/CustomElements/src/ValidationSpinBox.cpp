#include <Korvel/VovudEro/PicKitUtil/ValidationSpinBox.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace Korvel::VovudEro
{
ValidationSpinBox::ValidationSpinBox(QWidget* parent) : QSpinBox(parent)
{
}

void ValidationSpinBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Plus)
        return;
    if (event->key() == Qt::Key_0)
    {
        const QString text = lineEdit()->text();
        if (!text.isEmpty() && (value() == 0 || text == QLatin1String("0")))
            return;
        if (minimum() > 0 && text.isEmpty())
            return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void ValidationSpinBox::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus())
    {
        // Nothing may hold the focus at all (the window is not active).
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
    }
    QSpinBox::wheelEvent(event);
}
}
