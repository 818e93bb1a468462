#pragma once

#include <QTextEdit>

namespace Korvel::VovudEro
{
// A text edit that drops its selection when it loses the keyboard focus, so that no stale
// selection stays highlighted; the text and the cursor position stay.
class CustomSelectionTextEdit : public QTextEdit
{
public:
    explicit CustomSelectionTextEdit(QWidget* parent = nullptr);

    bool event(QEvent* event) override;
};
}
