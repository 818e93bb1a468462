#pragma once

#include <QComboBox>

// The kit's combo box; a type name for style sheets.
class KComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit KComboBox(QWidget* parent = nullptr);
    ~KComboBox() override;
};
