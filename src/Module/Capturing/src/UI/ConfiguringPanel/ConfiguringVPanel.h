/*
 * Declares the panel with the three highlighting buttons; ConfiguringPanelItem calls its setters
 * and relays its signals. The two toggles report a checked state, the keystroke button a type.
 */
#pragma once

#include "Korvel/Rv/CaptureSettings/CaptureValueTypes.h"
#include "KorvelWidget/KFrame.h"

class QToolButton;

namespace Korvel::Rv::Module::Capturing::UI
{
class RecordKeystrokesButton;

// The vertical configuring panel: keystroke, cursor and click highlighting.
class ConfiguringVPanel : public KFrame
{
    Q_OBJECT
public:
    explicit ConfiguringVPanel(QWidget* parent);
    ~ConfiguringVPanel() override;

    void EnableHighlightClicks(bool on);
    void EnableHighlightCursor(bool on);
    void EnableHighlightHotkeys(Korvel::Rv::TypeRecordKeystrokes type);

signals:
    void HighlightClicksClicked(bool checked);
    void HighlightCursorClicked(bool checked);
    // Emitted for a choice by the user and also when EnableHighlightHotkeys() changes the type, so
    // a receiver that writes the value back must accept the echo.
    void HighlightHotkeysRequested(Korvel::Rv::TypeRecordKeystrokes type);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();

    // Set in the constructor and used unchecked by the setters and Retranslate(). The buttons are
    // widget children, so Qt's parent chain deletes them.
    RecordKeystrokesButton* m_highlightHotkeysButton;
    QToolButton* m_highlightCursorButton;
    QToolButton* m_highlightClicksButton;
};
}
