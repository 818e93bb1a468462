#pragma once

#include <QComboBox>

class QStandardItemModel;

namespace Korvel::Rv::UI
{
// The choice of the click-down sound: a combo box over a QStandardItemModel of its own, so that
// its entries are QStandardItems carrying their data and separators can be placed between them.
class ClickSoundComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ClickSoundComboBox(QWidget* parent = nullptr);
    ~ClickSoundComboBox() override;

    QStandardItemModel* StandardModel() const;

private:
    QStandardItemModel* m_model;
};
}
