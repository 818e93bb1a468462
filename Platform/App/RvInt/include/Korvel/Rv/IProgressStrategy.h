#pragma once

#include <QObject>
#include <QString>
#include <QTime>

#include <functional>

namespace Korvel::Rv
{
struct ConvertationContext;

// How a running conversion or upload shows its progress and asks whether to cancel. The owner
// of the work calls the operations; the strategy answers through its two signals.
class IProgressStrategy : public QObject
{
    Q_OBJECT
public:
    // The user's answer to the cancel question.
    enum UserAction
    {
        Continue = 0,
        Stop = 1,
    };
    Q_ENUM(UserAction)

    ~IProgressStrategy() override;

    // Text getters, asked each time the text is shown.
    virtual void SetProgressText(const std::function<QString()>& getter) = 0;
    virtual void SetAccelerationInfo(const std::function<QString()>& getter) = 0;
    virtual void SetSaveFormatTextGetter(const std::function<QString()>& getter) = 0;
    // `progress` is the finished fraction, 0 to 1.
    virtual void Process(float progress, const QTime& elapsed, const QTime& remaining) = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    virtual void OnStart(const ConvertationContext& context) = 0;
    virtual void OnStop() = 0;

signals:
    void CancelRequested();
    void UserSelectedAction(Korvel::Rv::IProgressStrategy::UserAction action);
};
}
