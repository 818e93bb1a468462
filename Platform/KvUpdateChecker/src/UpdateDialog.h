#pragma once

#include <QDialog>

namespace Korvel::App
{
// "A new version is available": the offered and installed versions, the release notes as plain
// text, and the buttons Download (accepts) and Later (rejects).
class UpdateDialog : public QDialog
{
    Q_OBJECT

public:
    UpdateDialog(const QString& offeredVersion, const QString& installedVersion, const QString& notes,
                 QWidget* parent);
    ~UpdateDialog() override;
};
}
