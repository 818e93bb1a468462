#pragma once

#include <QPushButton>

class QBoxLayout;
class QLabel;

namespace Korvel::Rv::UI
{
// A push button that shows a text label and a hotkey label side by side (Qt::Horizontal) or one
// above the other (Qt::Vertical) instead of a plain text. The labels let clicks through to the
// button; the hotkey label is hidden while it has no text.
class ButtonWithLabels : public QPushButton
{
    Q_OBJECT
public:
    explicit ButtonWithLabels(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~ButtonWithLabels() override;

    void SetLabelText(const QString& text);
    void SetHotkeyText(const QString& text);
    QLabel* GetTextLabel() const;
    QLabel* GetHotkeyLabel() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QBoxLayout* m_layout;
    QLabel* m_textLabel;
    QLabel* m_hotkeyLabel;
};
}
