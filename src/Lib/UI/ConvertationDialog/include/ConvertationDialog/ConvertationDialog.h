#pragma once

#include <QDialog>
#include <QString>
#include <QTime>

namespace Korvel::Rv::UI
{
// Shows a running conversion and, once it finished, the success page. It holds no logic and
// never closes itself: Cancel, the close button and Escape only tell its owner.
class ConvertationDialog : public QDialog
{
    Q_OBJECT
public:
    // The page shown; the style sheet selects on the matching "mode" value.
    enum Mode
    {
        Progress = 0,
        Success = 1,
    };

    explicit ConvertationDialog(QWidget* parent);
    ~ConvertationDialog() override;

    // Empty texts, no progress, zero times, the progress page.
    void Reset();
    void SetMode(Mode mode);
    void SetSaveFormatText(const QString& text);
    void SetAccelerationText(const QString& text);
    // An empty description hides its line.
    void SetProgressDescription(const QString& text);
    void SetSuccessText(const QString& text);
    // `progress` is the finished fraction, 0 to 1.
    void SetProgress(float progress);
    void SetTimes(const QTime& elapsed, const QTime& remaining);

    class UI;

signals:
    void CancelButtonClicked();
    void SuccessButtonClicked();
    // The user closed the window or pressed Escape on the page `mode`.
    void CloseRequest(int mode);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    UI* m_ui;
};
}
