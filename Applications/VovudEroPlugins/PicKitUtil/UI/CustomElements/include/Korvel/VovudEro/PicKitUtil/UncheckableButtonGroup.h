#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPointer>

namespace Korvel::VovudEro
{
// An exclusive button group in which a click on the button that is on switches it off, by falling
// back to the none button (which starts on).
class UncheckableButtonGroup : public QButtonGroup
{
    Q_OBJECT
public:
    UncheckableButtonGroup(QPointer<QAbstractButton> noneButton, QObject* parent, int noneId);

signals:
    void currentButtonChanged(int id);

private:
    QPointer<QAbstractButton> m_noneButton;
    bool m_wasOn = false;
};
}
