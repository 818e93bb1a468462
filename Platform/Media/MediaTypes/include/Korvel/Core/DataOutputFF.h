#pragma once

#include <Korvel/Core/IDataOutput.h>
#include <Korvel/PropagateConstPtr.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>

namespace Korvel::Core
{
// A file output whose path FFmpeg opens and writes itself (the muxer hands GetPath() to
// avio_open). The object only names and reserves the file:
// - Create never lets an existing file be overwritten: a missing file is created empty
//   (O_CREAT | O_EXCL), an existing empty file (reserved before, e.g. by the project) is
//   accepted, an existing non-empty file or one that cannot be created throws IOException with
//   TagFilename and Proc::TagTranscodingErrorCode 33 (output cannot be created).
// - Write and Seek throw MethodIsNotApplicable (FFmpeg writes through the path); GetPosition is 0,
//   Flush and Close do nothing.
// - A caller that gives the output up before anything was written calls DiscardReservation, so
//   that no empty file is left behind.
class DataOutputFF final : public IDataOutput
{
public:
    static boost::intrusive_ptr<DataOutputFF> Create(const ioPath& path);

    ioPath GetPath() const override;
    std::size_t Write(const void* data, std::size_t size) override;
    std::int64_t Seek(std::int64_t offset, int whence) override;
    std::int64_t GetPosition() const override;
    void Flush() override;
    void Close() override;

    // Removes the file when Create made it and it is still that same empty file; an empty file
    // that existed before (reserved by someone else) stays. Never throws.
    void DiscardReservation() noexcept;

    long AddRef() const override;
    long GetRefCount() const override;
    long Release() const override;

    ~DataOutputFF() override;

private:
    struct Impl;
    explicit DataOutputFF(Impl* impl);

    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
