#pragma once

namespace Korvel::VovudEro
{
// A progress display of the host's interface. It is only ever called on the thread that created
// the progress controller serving it.
class IProgressBar
{
public:
    virtual ~IProgressBar() = default;
    // The operation runs and its range is known.
    virtual void Show() = 0;
    // The operation has ended.
    virtual void Hide() = 0;
    virtual void SetValue(int percent) = 0;
};
}
