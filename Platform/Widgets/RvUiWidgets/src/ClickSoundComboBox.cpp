#include "RvUiWidgets/ClickSoundComboBox.h"

#include <QStandardItemModel>

namespace Korvel::Rv::UI
{
ClickSoundComboBox::ClickSoundComboBox(QWidget* parent)
    : QComboBox(parent)
    , m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    // File names of added sounds can be long; the box grows no wider than its first entries.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(18);
}

ClickSoundComboBox::~ClickSoundComboBox() = default;

QStandardItemModel* ClickSoundComboBox::StandardModel() const
{
    return m_model;
}
}
