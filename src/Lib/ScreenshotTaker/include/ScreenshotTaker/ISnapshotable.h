#pragma once

namespace Korvel::Rv
{
// A grabber that can freeze the screens and answer later requests from the frozen pictures.
class ISnapshotable
{
public:
    virtual ~ISnapshotable() = default;
    virtual bool HasSnapshot() const = 0;
    virtual void TakeSnapshot() = 0;
    virtual void DeleteSnapshot() = 0;
};
}
