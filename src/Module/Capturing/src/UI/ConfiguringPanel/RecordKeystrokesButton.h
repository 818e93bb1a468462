#pragma once

#include "Korvel/Rv/CaptureSettings/CaptureValueTypes.h"
#include "RvUiWidgets/ButtonWithPopUpContainer.h"

class QPushButton;

namespace Korvel::Rv::Module::Capturing::UI
{
// The keystroke-highlighting button: off, all keystrokes or hotkeys only. A click turns a
// highlighting off, or, when it is off, opens the pop-up with the two choices.
class RecordKeystrokesButton : public Korvel::Rv::UI::ButtonWithPopUpContainer
{
    Q_OBJECT
    Q_PROPERTY(Korvel::Rv::TypeRecordKeystrokes recordKeystrokesType READ GetRecordKeystrokesType WRITE
                   SetRecordKeystrokesType)
public:
    explicit RecordKeystrokesButton(QWidget* parent);
    ~RecordKeystrokesButton() override;

    // Marks the button and the entries ("Active"), then stores the type and tells of a change.
    void SetRecordKeystrokes(Korvel::Rv::TypeRecordKeystrokes type);
    void Retranslate();

    Korvel::Rv::TypeRecordKeystrokes GetRecordKeystrokesType() const;
    // Stores the type and tells of a change; the marks stay as they were.
    void SetRecordKeystrokesType(Korvel::Rv::TypeRecordKeystrokes type);

signals:
    void RecordKeystrokesTypeChanged(const Korvel::Rv::TypeRecordKeystrokes& type);

protected:
    void changeEvent(QEvent* event) override;

private:
    void OnClicked();

    Korvel::Rv::TypeRecordKeystrokes m_type = Korvel::Rv::RecordKeystrokesNone;
    QPushButton* m_allKeystrokes;
    QPushButton* m_hotkeys;
};
}
