#pragma once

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
// "#StyledPalette") and makes them the application palette when it is polished.
class StyledPalette : public QWidget
{
public:
    StyledPalette();
    // Polishes the widget and copies its palette to the application.
    void ApplyToApplication();
};
}
