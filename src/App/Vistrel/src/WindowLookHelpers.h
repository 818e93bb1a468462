#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QWidget>

namespace Korvel::Rv
{
// Gives every top-level window that is shown without a title the default title. It is an event
// filter of the application object and stays for the rest of the process.
class DefaultWindowTitle : public QObject
{
public:
    explicit DefaultWindowTitle(QObject* application);
    void SetDefaultTitle(const QString& title);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_title;
};

// A widget that picks up the colours the style sheet gives it ("Korvel--Rv--StyledPalette" or
// "#StyledPalette") and makes them the application palette when it is polished. Style sheets
// have no property for the colour of links in rich text; "qproperty-linkColor" gives it.
class StyledPalette : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor linkColor READ LinkColor WRITE SetLinkColor)
public:
    StyledPalette();
    // Polishes the widget and copies its palette (with the link colour, when one is set) to the
    // application.
    void ApplyToApplication();

    QColor LinkColor() const;
    void SetLinkColor(const QColor& color);

private:
    QColor m_linkColor;
};
}
