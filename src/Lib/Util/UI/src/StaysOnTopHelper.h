#pragma once

#include <QObject>

class QWidget;

namespace Korvel::Rv::UI::Util
{
// Lifts the top-level windows of the watched widgets to level 101 (above other stay-on-top
// windows: raised when the level rises and on each show or activation) and lowers them to
// level 8 when it goes. Levels are recorded on the window as "Korvel_windowLevel".
class StaysOnTopHelper : public QObject
{
public:
    static constexpr const char* kObjectName = "Korvel_Rv_UI_Util_StaysOnTopHelper";
    static constexpr int kTopLevel = 101;
    static constexpr int kModalPanelLevel = 8;

    StaysOnTopHelper(QWidget* owner, bool withChildren);
    ~StaysOnTopHelper() override;

    static int Level(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QWidget* widget);

    bool m_withChildren;
};
}
