#pragma once

#include <Korvel/Core/IDataInput.h>
#include <Korvel/PropagateConstPtr.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>

namespace Korvel::Core
{
// A file input whose path FFmpeg opens itself (parsers hand GetPath() to avformat_open_input).
// Read, Seek and GetSize also work: they open the file read-only on first use and throw
// IOException (with TagFilename) when it cannot be opened or read.
class DataInputFF final : public IDataInput
{
public:
    static boost::intrusive_ptr<DataInputFF> Create(const ioPath& path);

    ioPath GetPath() const override;
    std::size_t Read(void* buffer, std::size_t size) override;
    std::int64_t Seek(std::int64_t offset, int whence) override;
    std::int64_t GetPosition() const override;
    std::int64_t GetSize() const override;

    long AddRef() const override;
    long GetRefCount() const override;
    long Release() const override;

    ~DataInputFF() override;

private:
    struct Impl;
    explicit DataInputFF(Impl* impl);

    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
