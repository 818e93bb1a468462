#pragma once

#include <QToolButton>

namespace Korvel::VovudEro
{
// A panel's hidden, checkable handle for activating its tool.
class ToolActivator : public QToolButton
{
    Q_OBJECT
public:
    explicit ToolActivator(QWidget* parent);
};
}
