#pragma once

#include <QToolButton>

namespace Korvel::Rv::Module::Capturing::UI
{
// A tool button that tells of a click with the mouse before it paints itself let go. Qt repaints a
// clicked button, and sends its window's picture to the X server, before it emits clicked(); for
// the stop of a recording, whose panel is hidden right after, that paint only held up the end of
// the file. Activated() comes once for every click: by the mouse, by the keyboard or by click().
class PromptToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit PromptToolButton(QWidget* parent = nullptr);

signals:
    void Activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Set while a release the button already told of goes through Qt's own handling, whose
    // clicked() must not tell of it again.
    bool m_toldOfRelease = false;
};
}
