#pragma once

#include <QToolButton>

class QFrame;
class QVBoxLayout;

namespace Korvel::Rv::UI
{
// A tool button that opens a pop-up container of widgets below itself. By default a click
// opens the pop-up; SetShowPopupOnClick(false) leaves the click to the owner. The pop-up
// closes on a click outside it.
class ButtonWithPopUpContainer : public QToolButton
{
    Q_OBJECT
public:
    explicit ButtonWithPopUpContainer(QWidget* parent = nullptr);
    ~ButtonWithPopUpContainer() override;

    // Moves the widget into the pop-up, below the widgets appended before.
    void AppendWidget(QWidget* widget);
    // Takes the widget at the index out of the pop-up and deletes it (later).
    void RemoveWidget(int index);
    int WidgetsCount() const;
    QWidget* GetWidget(int index) const;

    void SetShowPopupOnClick(bool show);
    bool IsShowPopupOnClick() const;

    void ShowPopup();
    void HidePopup();
    bool IsPopupVisible() const;
    // The pop-up window (object name "popupContainer").
    QFrame* GetPopup() const;

private:
    QFrame* m_popup;
    QVBoxLayout* m_layout;
    bool m_showOnClick = true;
};
}
