#pragma once

#include <Korvel/PhotoCore/IStatisticsEventHandler.h>
#include <Korvel/VovudEro/PicKitUtil/IToolTipProvider.h>

#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <map>
#include <set>
#include <string>

namespace Korvel::PhotoCore
{
// The parameters of a usage event (key to value).
using ParamListString = std::map<std::string, std::string>;
}

namespace Korvel::VovudEro
{
class Ui_InfoTipWidget;

// The small frameless help window shown next to a control the first time the control (the tip's
// parent) is shown: a rich-text explanation, an optional animation, "Learn more" and "Don't show
// anymore". A tip comes up by itself once per process and settings name, never after the user's
// "Don't show anymore" (kept in the application settings store); shown on demand it always comes
// up, without the check box. A key, a click elsewhere or the close button hides it. GUI thread.
class InfoTipWidget : public QWidget
{
    Q_OBJECT
public:
    // `provider` is not owned and must outlive the tip. `styledWidget` (may be null) carries the
    // property "InfoTipShowing" while the tip shows. With `watchParent` the tip comes up when its
    // parent is first shown; with `showOnce` it comes up once only, ever.
    InfoTipWidget(const IToolTipProvider* provider, QWidget* parent, QWidget* styledWidget, bool watchParent,
                  bool showOnce);
    ~InfoTipWidget() override;

    // Reloads "Don't show anymore" and the shown flag for the current settings name.
    void ReloadState();
    // The settings name depends on the object name: the state is reloaded.
    void setObjectName(const QString& name);

    // The settings name of `object`'s tip for the tool: its class name, its object name if any,
    // and the tool name, joined by "_".
    static std::string CreateSettingsName(QObject* object, const std::string& toolName);

signals:
    void parentShownFirstTime();

public slots:
    void show(bool showCheckbox);
    void onCheckParentVisibility();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::string SettingsName();
    std::string DontShowKey();
    void OpenLearnMoreLink();
    void OnDontShowChanged();
    QPoint Placement() const;
    // True when the widget is a button that opens this tip.
    bool OpenedBy(const QWidget* widget) const;

    Ui_InfoTipWidget* m_form;
    const IToolTipProvider* m_provider;
    QPointer<QWidget> m_styledWidget;
    int m_placementFlags = 5;
    int m_placementMode = 1;
    QPoint m_placementOffset;
    bool m_dontShow = false;
    bool m_showAgain = false;
    int m_hideDelay = -1;
    bool m_shown = false;
    bool m_showOnce;
    // A button that opens the tip was pressed while it showed: the tip stays up for its click.
    bool m_openerPressed = false;

    // The settings names of the tips that have come up by themselves in this process.
    static std::set<std::string> s_shownSettingsNames;
};

// A flat button that opens its tip on demand and reports the click as the usage event
// "HINT_CLICK" on the event bus.
class InfoTipStatisticButton : public QPushButton
{
    Q_OBJECT
public:
    explicit InfoTipStatisticButton(QWidget* parent);

    void Setup(QPointer<InfoTipWidget> tip, const std::string& toolName);
    void SetToolName(const std::string& toolName);
    // True when a click on the button opens this tip.
    bool Opens(const InfoTipWidget* tip) const;

signals:
    void trackOnceEventString(const std::string& name, const PhotoCore::ParamListString& params);

private:
    std::string m_toolName;
    QMetaObject::Connection m_connection;
    QPointer<InfoTipWidget> m_tip;
};
}
