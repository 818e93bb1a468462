/*
 * Builds a PNG file in memory from rows of pixels, deflating horizontal bands of the picture in
 * parallel. EncodePng splits the rows and runs EncodeBand for each band; this filters the rows and
 * feeds them to a BandWriter, which yields finished IDAT chunks, an Adler-32 and the uncompressed
 * length. The bands are raw deflate pieces that join into one zlib stream only in picture order:
 * the first carries the zlib header, the last closes the stream, and Tail adds the combined
 * checksum. Bands share only the source picture and the settings, which they read.
 */
#include "PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>

namespace Korvel::Core::Details
{
namespace
{
constexpr std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t FILTER_PAETH = 4;
constexpr std::size_t IDAT_BYTES = std::size_t{1} << 20; // data of one IDAT chunk at most
constexpr std::size_t BAND_BYTES = std::size_t{4} << 20;
constexpr unsigned MAX_BANDS = 8;
constexpr std::uint32_t MAX_SIDE = 0x7fffffffu;

void PutBigEndian(std::uint8_t* out, std::uint32_t value)
{
    out[0] = static_cast<std::uint8_t>(value >> 24);
    out[1] = static_cast<std::uint8_t>(value >> 16);
    out[2] = static_cast<std::uint8_t>(value >> 8);
    out[3] = static_cast<std::uint8_t>(value);
}

// A chunk is the data length, four letters of type, the data and a CRC, so it takes 12 bytes
// besides its data: an IHDR with 13 bytes of data takes 25. The CRC covers type and data but not
// the length. The pointer is taken after the resize, which may move the buffer.
void AppendChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size)
{
    const std::size_t start = out.size();
    out.resize(start + 12 + size);
    std::uint8_t* chunk = out.data() + start;
    PutBigEndian(chunk, static_cast<std::uint32_t>(size));
    std::memcpy(chunk + 4, type, 4);
    // IEND passes null data, which memcpy must not be given even for zero bytes.
    if (size > 0)
        std::memcpy(chunk + 8, data, size);
    PutBigEndian(chunk + 8 + size, static_cast<std::uint32_t>(crc32_z(0, chunk + 4, 4 + size)));
}

std::vector<std::uint8_t> Head(const PngPicture& picture, const PngSettings& settings)
{
    std::vector<std::uint8_t> head(SIGNATURE, SIGNATURE + sizeof SIGNATURE);
    std::uint8_t header[13] = {};
    PutBigEndian(header, picture.width);
    PutBigEndian(header + 4, picture.height);
    header[8] = 8; // bits a sample
    header[9] = static_cast<std::uint8_t>(picture.colour);
    // compression 0 (deflate), filter method 0 (adaptive, per row), no interlace
    AppendChunk(head, "IHDR", header, sizeof header);
    // pHYs has to stand before the first IDAT chunk, so it belongs in the head.
    if (settings.pixelsPerMetre)
    {
        std::uint8_t physical[9] = {};
        PutBigEndian(physical, *settings.pixelsPerMetre);
        PutBigEndian(physical + 4, *settings.pixelsPerMetre);
        physical[8] = 1; // the unit is the metre
        AppendChunk(head, "pHYs", physical, sizeof physical);
    }
    return head;
}

[[noreturn]] void FailZlib(int result, const char* what)
{
    throw std::runtime_error(std::string("zlib cannot ") + what + " (" + std::to_string(result) + ")");
}

// One band: its rows filtered, deflated into IDAT chunks; the zlib header leads the first band,
// the last one ends the deflate stream.
class BandWriter
{
public:
    BandWriter(const PngSettings& settings, bool first, bool last) : m_last(last), m_buffer(new std::uint8_t[IDAT_BYTES])
    {
        // Negative window bits ask for raw deflate, without zlib's header and checksum. With them
        // in each band, the bands could not be joined into a single stream.
        const int result = deflateInit2(&m_stream, settings.level, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE);
        if (result != Z_OK)
            FailZlib(result, "start deflating");
        if (first)
        {
            // CMF: deflate with a 32 KiB window; FLG: the check bits and the level hint zlib
            // itself gives run-length deflating.
            m_buffer[0] = 0x78;
            // Read as one big-endian number the two header bytes must be a multiple of 31: 0x7801
            // is 30721, or 31 times 991.
            m_buffer[1] = 0x01;
            m_used = 2;
        }
    }
    ~BandWriter() { deflateEnd(&m_stream); }
    BandWriter(const BandWriter&) = delete;
    BandWriter& operator=(const BandWriter&) = delete;

    void Write(const std::uint8_t* data, std::size_t size)
    {
        // The checksum and the length are those of the filtered bytes before deflating, as the
        // zlib trailer and adler32_combine need them.
        m_adler = adler32_z(m_adler, data, size);
        m_length += size;
        while (size > 0)
        {
            // avail_in is only an unsigned int, so larger input goes in pieces.
            const std::size_t piece = std::min<std::size_t>(size, UINT_MAX / 2);
            m_stream.next_in = const_cast<std::uint8_t*>(data);
            m_stream.avail_in = static_cast<uInt>(piece);
            Deflate(Z_NO_FLUSH);
            data += piece;
            size -= piece;
        }
    }

    // Must be called once, after the last Write. A sync flush ends a band on a byte boundary
    // without marking the final block, so the next band's bytes can follow directly; only the last
    // band finishes the stream.
    void Finish()
    {
        m_stream.next_in = nullptr;
        m_stream.avail_in = 0;
        Deflate(m_last ? Z_FINISH : Z_SYNC_FLUSH);
        if (m_used > 0)
            Emit();
    }

    std::vector<std::uint8_t>& Chunks() { return m_chunks; }
    uLong Adler() const { return m_adler; }
    std::size_t Length() const { return m_length; }

private:
    // Runs deflate until it leaves room in the buffer, emitting a chunk each time the buffer
    // fills. A full buffer may hide more pending output, so deflate is called again; if nothing
    // was pending, it answers Z_BUF_ERROR, which is harmless here.
    void Deflate(int flush)
    {
        for (;;)
        {
            m_stream.next_out = m_buffer.get() + m_used;
            m_stream.avail_out = static_cast<uInt>(IDAT_BYTES - m_used);
            const int result = deflate(&m_stream, flush);
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
                FailZlib(result, "deflate");
            m_used = IDAT_BYTES - m_stream.avail_out;
            if (m_used == IDAT_BYTES)
            {
                Emit();
                continue;
            }
            // Room was left: the input is taken and, for a flush, everything written.
            if (flush != Z_FINISH || result == Z_STREAM_END)
                return;
            // With room left and no progress, finishing would loop forever.
            if (result == Z_BUF_ERROR)
                FailZlib(result, "end the stream");
        }
    }

    void Emit()
    {
        AppendChunk(m_chunks, "IDAT", m_buffer.get(), m_used);
        m_used = 0;
    }

    const bool m_last;
    z_stream m_stream{};
    std::unique_ptr<std::uint8_t[]> m_buffer;
    std::size_t m_used = 0;
    std::vector<std::uint8_t> m_chunks;
    // This call returns the checksum's starting value, which is 1, not 0.
    uLong m_adler = adler32_z(0, nullptr, 0);
    std::size_t m_length = 0;
};

struct Band
{
    std::vector<std::uint8_t> chunks;
    uLong adler = 0;
    std::size_t length = 0;
};

const std::uint8_t* SourceRow(const PngPicture& picture, std::uint32_t y)
{
    // The row number is widened to a signed type before the multiplication, so the offset is not
    // computed in 32 unsigned bits.
    return picture.firstRow + static_cast<std::ptrdiff_t>(y) * picture.stride;
}

Band EncodeBand(const PngPicture& picture, const PngSettings& settings, std::uint32_t begin, std::uint32_t end,
                bool last)
{
    const int bytesPerPixel = PngBytesPerPixel(picture.colour);
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * bytesPerPixel;
    const bool reorder = picture.order != PngSourceOrder::Same;
    // Rows in the file's order: this one and the one above (reordered rows only).
    std::vector<std::uint8_t> current(reorder ? rowBytes : 0);
    std::vector<std::uint8_t> above(reorder ? rowBytes : 0);
    // Each filtered row is led by its filter type, which is deflated and checksummed with it. The
    // type is the same for all rows, so it is set once.
    std::vector<std::uint8_t> filtered(1 + rowBytes);
    filtered[0] = FILTER_PAETH;
    const auto fileRow = [&](std::uint32_t y, std::vector<std::uint8_t>& buffer) {
        if (!reorder)
            return SourceRow(picture, y);
        ToPngOrder(picture.order, SourceRow(picture, y), buffer.data(), picture.width);
        return static_cast<const std::uint8_t*>(buffer.data());
    };

    BandWriter writer(settings, begin == 0, last);
    // Prediction crosses the band boundary: a band starting at row 270 fetches row 269 from the
    // source itself. It therefore need not wait for the band above, and the filtered bytes match
    // those of a single band.
    const std::uint8_t* prior = begin == 0 ? nullptr : fileRow(begin - 1, above);
    for (std::uint32_t y = begin; y < end; ++y)
    {
        const std::uint8_t* row = fileRow(y, current);
        FilterPaeth(row, prior, filtered.data() + 1, rowBytes, bytesPerPixel);
        writer.Write(filtered.data(), filtered.size());
        prior = row;
        // Swapping vectors keeps their storage, so `prior` stays valid and the next row overwrites
        // the older buffer. Without the swap the row above would be overwritten before it is used.
        if (reorder)
            std::swap(current, above); // `prior` now points into `above`
    }
    writer.Finish();
    return Band{std::move(writer.Chunks()), writer.Adler(), writer.Length()};
}

// The checksum is known only once all bands are done, so it gets an IDAT chunk of its own; readers
// join the data of consecutive IDAT chunks, so the split does not matter.
std::vector<std::uint8_t> Tail(uLong adler)
{
    std::vector<std::uint8_t> tail;
    std::uint8_t checksum[4];
    PutBigEndian(checksum, static_cast<std::uint32_t>(adler));
    AppendChunk(tail, "IDAT", checksum, sizeof checksum);
    AppendChunk(tail, "IEND", nullptr, 0);
    return tail;
}
}

std::size_t PngFile::GetSize() const
{
    std::size_t size = 0;
    for (const auto& piece : m_pieces)
        size += piece.size();
    return size;
}

// The destination must have room for GetSize() bytes.
void PngFile::CopyTo(std::uint8_t* destination) const
{
    for (const auto& piece : m_pieces)
    {
        if (!piece.empty())
            std::memcpy(destination, piece.data(), piece.size());
        destination += piece.size();
    }
}

std::vector<std::uint8_t> PngFile::ToBytes() const
{
    std::vector<std::uint8_t> bytes(GetSize());
    CopyTo(bytes.data());
    return bytes;
}

PngFile EncodePng(const PngPicture& picture, const PngSettings& settings)
{
    if (!picture.firstRow || picture.width == 0 || picture.height == 0 || picture.width > MAX_SIDE
        || picture.height > MAX_SIDE)
        throw std::invalid_argument("A PNG picture needs pixels and sides of at most 2^31 - 1, not "
                                    + std::to_string(picture.width) + "x" + std::to_string(picture.height));
    // No band may be empty, so there are at most as many as rows; 0 bands count as 1. The check
    // above ensures a height of at least 1, which clamp needs for its bounds.
    const std::uint32_t count = std::clamp<std::uint32_t>(settings.bands, 1, picture.height);
    // Spreads the remainder over the bands: 10 rows in 4 bands start at 0, 2, 5 and 7. The product
    // is taken in 64 bits, and each band ends where the next begins.
    const auto rowOf = [&](std::uint32_t band) {
        return static_cast<std::uint32_t>(std::uint64_t{picture.height} * band / count);
    };

    // Band 0 on this thread, the others on threads of their own; every band is waited for
    // before a failure leaves.
    std::vector<std::future<Band>> others;
    // The threads get references to the caller's picture and settings, so none may outlive this
    // call. Futures from std::async also wait in their destructor, which covers a failure to start
    // a later thread.
    for (std::uint32_t band = 1; band < count; ++band)
        others.push_back(std::async(std::launch::async, EncodeBand, std::cref(picture), std::cref(settings),
                                    rowOf(band), rowOf(band + 1), band + 1 == count));
    std::vector<Band> bands(count);
    std::exception_ptr failure;
    try
    {
        bands[0] = EncodeBand(picture, settings, 0, rowOf(1), count == 1);
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    for (std::uint32_t band = 1; band < count; ++band)
    {
        try
        {
            bands[band] = others[band - 1].get();
        }
        catch (...)
        {
            // The failure of the lowest band is kept, and the loop goes on to collect the rest.
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);

    PngFile file;
    file.m_pieces.reserve(count + 2);
    file.m_pieces.push_back(Head(picture, settings));
    uLong adler = bands[0].adler;
    for (std::uint32_t band = 0; band < count; ++band)
    {
        // Joins two checksums without reading the data again; it needs the uncompressed length of
        // the second part and the bands in picture order.
        if (band > 0)
            adler = adler32_combine(adler, bands[band].adler, static_cast<z_off_t>(bands[band].length));
        file.m_pieces.push_back(std::move(bands[band].chunks));
    }
    file.m_pieces.push_back(Tail(adler));
    return file;
}

// One band for each full 4 MiB of pixels, at least one and at most the smaller of the processor
// count and 8; an unknown count of 0 is taken as 1. For 33177600 bytes that is 7 bands on 8
// processors and 4 on 4.
unsigned PngBands(std::size_t bytes, unsigned processors)
{
    const std::size_t wanted = std::max<std::size_t>(1, bytes / BAND_BYTES);
    return static_cast<unsigned>(std::clamp<std::size_t>(wanted, 1, std::clamp(processors, 1u, MAX_BANDS)));
}

// An inch is 0.0254 m, so the density is divided by that in whole numbers and rounded down: 96
// gives 3779, 300 gives 11811.
std::uint32_t PngPixelsPerMetre(std::uint32_t dotsPerInch)
{
    return static_cast<std::uint32_t>(std::uint64_t{dotsPerInch} * 10000 / 254);
}
}
