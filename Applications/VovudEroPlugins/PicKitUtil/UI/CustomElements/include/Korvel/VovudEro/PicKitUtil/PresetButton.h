#pragma once

#include <Korvel/VovudEro/PicKitUtil/Orientation.h>

#include <QPointer>
#include <QToolButton>
#include <QWidget>

class Ui_PresetButton;

namespace Korvel::VovudEro
{
// A preset tile: a checkable tool button above a name label. The label's "STATE" property
// ("NORMAL", "HOVER", "PRESSED") follows the pointer and the button for the style sheet; the
// button is named "presetButton<index>".
class PresetButton : public QWidget
{
    Q_OBJECT
public:
    PresetButton(int index, QWidget* parent);
    ~PresetButton() override;

    QPointer<QToolButton> btn() const;
    void UpdateState(const QString& name, Orientation orientation);
    void UpdateStateLabel(const char* state);

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The tool button's own style sheet, set once on the first show.
    virtual QString createCustomStyleSheet() const;

private:
    Ui_PresetButton* m_ui;
    int m_index;
    bool m_styleApplied = false;
};
}
