#pragma once

#include <QPoint>

namespace Korvel::Rv
{
class ICursorPositionProvider
{
public:
    virtual ~ICursorPositionProvider() = default;
    virtual QPoint GetCursorPosition() const = 0;
};

// The pointer position in Qt's global coordinates. Safe on any thread: it asks the X server
// on the caller's own connection rather than going through Qt's screens.
class CursorPositionProvider : public ICursorPositionProvider
{
public:
    QPoint GetCursorPosition() const override;
};
}
