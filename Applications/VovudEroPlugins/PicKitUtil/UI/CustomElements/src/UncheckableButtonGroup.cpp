#include <Korvel/VovudEro/PicKitUtil/UncheckableButtonGroup.h>

namespace Korvel::VovudEro
{
UncheckableButtonGroup::UncheckableButtonGroup(QPointer<QAbstractButton> noneButton, QObject* parent, int noneId)
    : QButtonGroup(parent), m_noneButton(noneButton)
{
    if (m_noneButton)
    {
        addButton(m_noneButton.data(), noneId);
        m_noneButton->setCheckable(true);
        m_noneButton->setChecked(true);
    }
    connect(this, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonPressed), this,
            [this](QAbstractButton* button) { m_wasOn = button != m_noneButton.data() && button->isChecked(); });
    connect(this, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this, [this](QAbstractButton* button) {
        if (m_wasOn && m_noneButton)
        {
            m_wasOn = false;
            m_noneButton->click();
            return;
        }
        emit currentButtonChanged(id(button));
    });
}
}
