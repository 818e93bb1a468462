#pragma once

#include <QObject>

class QAbstractButton;

namespace Korvel::Rv::UI
{
// Watches the Escape shortcut of a button on a panel that a graphics proxy shows: while a text
// box on the proxy's scene is being typed in, the shortcut only ends the typing (the text is
// kept) and the button is not clicked; otherwise the shortcut clicks it as usual.
class TextEditingEscape : public QObject
{
    Q_OBJECT
public:
    explicit TextEditingEscape(QAbstractButton* button);
    ~TextEditingEscape() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* m_button;
};
}
