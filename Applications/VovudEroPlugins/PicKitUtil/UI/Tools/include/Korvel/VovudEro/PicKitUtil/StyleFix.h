#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <map>

namespace Korvel::VovudEro
{
// Keeps two looks of the kit's buttons and tool widgets for the style sheet: the "hover"
// property ("true" while the pointer is over a tracked button, shared by a named hover group
// when the pointer leaves or a member is clicked), and a disabled look drawn at a chosen opacity.
// One process-wide event filter; GUI thread only.
class StyleFix : public QObject
{
    Q_OBJECT
public:
    struct StyleSettings
    {
        bool hoverTracked = false;
        bool opacityTracked = false;
        double disabledOpacity = 0;
        QString hoverGroup;
    };

    explicit StyleFix(QObject* parent);
    ~StyleFix() override;

    static StyleFix& Instance();

    // Only buttons get the hover look; `group` may be empty.
    StyleFix& TrackHover(QPointer<QWidget> widget, const QString& group);
    StyleFix& TrackOpacity(QPointer<QWidget> widget, double opacity);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // What is tracked now (the widgets still alive), for diagnostics and tests.
    bool IsTracked(const QWidget* widget) const;
    QVector<QWidget*> GroupMembers(const QString& group) const;

private:
    struct Entry
    {
        QPointer<QWidget> widget;
        StyleSettings settings;
    };

    StyleSettings& AddWidget(QPointer<QWidget> widget);
    void Forget(const QObject* widget);
    void SetProperty(QPointer<QWidget> widget, const StyleSettings& settings, const QString& value, const char* property);
    bool ApplyDisabledLook(QWidget* widget, const StyleSettings& settings);

    // Keyed by the widget's address: a widget's entry stays findable while it is being destroyed.
    std::map<const QObject*, Entry> m_settings;
    std::map<QString, QVector<QPointer<QWidget>>> m_groups;
};
}
