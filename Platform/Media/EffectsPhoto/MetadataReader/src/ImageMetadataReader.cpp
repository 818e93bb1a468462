#include <Korvel/Proc/ImageMetadataReader.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

namespace Korvel::Proc
{
namespace
{
constexpr std::uint16_t TAG_COMPRESSION = 0x0103;
constexpr std::uint16_t TAG_ORIENTATION = 0x0112;
constexpr std::uint16_t TAG_X_RESOLUTION = 0x011A;
constexpr std::uint16_t TAG_Y_RESOLUTION = 0x011B;
constexpr std::uint16_t TAG_RESOLUTION_UNIT = 0x0128;

constexpr std::uint16_t TYPE_SHORT = 3;
constexpr std::uint16_t TYPE_LONG = 4;
constexpr std::uint16_t TYPE_RATIONAL = 5;

// More entries than any real first directory holds.
constexpr std::uint32_t MAX_DIRECTORY_ENTRIES = 1024;
// JPEG segments before the picture data; real files have a handful.
constexpr int MAX_JPEG_SEGMENTS = 256;
constexpr int MAX_PNG_CHUNKS = 256;

class MemorySource final : public IByteSource
{
public:
    MemorySource(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint64_t Size() const override { return m_size; }
    std::size_t Read(std::uint64_t offset, void* target, std::size_t size) const override
    {
        if (offset >= m_size)
            return 0;
        const std::size_t count = std::size_t(std::min<std::uint64_t>(size, m_size - offset));
        std::memcpy(target, m_data + offset, count);
        return count;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};

class FileSource final : public IByteSource
{
public:
    explicit FileSource(const std::string& path) : m_file(path, std::ios::binary)
    {
        if (m_file)
        {
            m_file.seekg(0, std::ios::end);
            const auto end = m_file.tellg();
            m_size = end > 0 ? std::uint64_t(end) : 0;
        }
    }
    std::uint64_t Size() const override { return m_size; }
    std::size_t Read(std::uint64_t offset, void* target, std::size_t size) const override
    {
        if (offset >= m_size)
            return 0;
        m_file.clear();
        m_file.seekg(std::streamoff(offset));
        m_file.read(static_cast<char*>(target), std::streamsize(std::min<std::uint64_t>(size, m_size - offset)));
        return std::size_t(std::max<std::streamsize>(0, m_file.gcount()));
    }

private:
    mutable std::ifstream m_file;
    std::uint64_t m_size = 0;
};

// Reads exactly `size` bytes or fails.
bool ReadExactly(const IByteSource& source, std::uint64_t offset, void* target, std::size_t size)
{
    return source.Read(offset, target, size) == size;
}

std::uint16_t Big16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] << 8 | p[1]);
}

std::uint32_t Big32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The TIFF structure at `base` of the source: byte order, then the first directory.
class TiffReader
{
public:
    TiffReader(const IByteSource& source, std::uint64_t base) : m_source(source), m_base(base) {}

    void ReadFirstDirectory(ImageHeaderTags& tags)
    {
        std::uint8_t header[8];
        if (!ReadExactly(m_source, m_base, header, sizeof header))
            return;
        if (header[0] == 'I' && header[1] == 'I')
            m_little = true;
        else if (header[0] == 'M' && header[1] == 'M')
            m_little = false;
        else
            return;
        if (U16(header + 2) != 42)
            return;
        const std::uint64_t directory = m_base + U32(header + 4);
        std::uint8_t countBytes[2];
        if (!ReadExactly(m_source, directory, countBytes, 2))
            return;
        // A count past the entries there are reads those there are.
        const std::uint32_t count = std::min<std::uint32_t>(U16(countBytes), MAX_DIRECTORY_ENTRIES);
        std::vector<std::uint8_t> entries(std::size_t(count) * 12);
        const std::size_t got = m_source.Read(directory + 2, entries.data(), entries.size());
        for (std::size_t offset = 0; offset + 12 <= got; offset += 12)
            ReadEntry(entries.data() + offset, tags);
    }

private:
    std::uint16_t U16(const std::uint8_t* p) const { return m_little ? std::uint16_t(p[1] << 8 | p[0]) : Big16(p); }
    std::uint32_t U32(const std::uint8_t* p) const
    {
        return m_little ? std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]
                        : Big32(p);
    }

    // A SHORT or LONG held in the entry itself.
    std::optional<std::string> Integer(const std::uint8_t* entry) const
    {
        const std::uint16_t type = U16(entry + 2);
        if (U32(entry + 4) < 1)
            return std::nullopt;
        if (type == TYPE_SHORT)
            return std::to_string(U16(entry + 8));
        if (type == TYPE_LONG)
            return std::to_string(U32(entry + 8));
        return std::nullopt;
    }

    // A RATIONAL stored at the entry's offset, as "numerator/denominator".
    std::optional<std::string> Rational(const std::uint8_t* entry) const
    {
        if (U16(entry + 2) != TYPE_RATIONAL || U32(entry + 4) < 1)
            return std::nullopt;
        std::uint8_t value[8];
        if (!ReadExactly(m_source, m_base + U32(entry + 8), value, sizeof value))
            return std::nullopt;
        return std::to_string(U32(value)) + "/" + std::to_string(U32(value + 4));
    }

    void ReadEntry(const std::uint8_t* entry, ImageHeaderTags& tags) const
    {
        switch (U16(entry))
        {
        case TAG_COMPRESSION:
            tags.compression = Integer(entry);
            break;
        case TAG_ORIENTATION:
            tags.orientation = Integer(entry);
            break;
        case TAG_X_RESOLUTION:
            tags.xResolution = Rational(entry);
            break;
        case TAG_Y_RESOLUTION:
            tags.yResolution = Rational(entry);
            break;
        case TAG_RESOLUTION_UNIT:
            tags.resolutionUnit = Integer(entry);
            break;
        default:
            break;
        }
    }

    const IByteSource& m_source;
    const std::uint64_t m_base;
    bool m_little = true;
};

struct Density
{
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::string unit;
};

void ReadJpeg(const IByteSource& source, ImageHeaderTags& tags, std::optional<Density>& density)
{
    std::uint64_t position = 2;
    for (int segment = 0; segment < MAX_JPEG_SEGMENTS; ++segment)
    {
        std::uint8_t marker[4];
        if (!ReadExactly(source, position, marker, sizeof marker) || marker[0] != 0xFF)
            return;
        const std::uint8_t kind = marker[1];
        if (kind == 0xFF) // fill byte
        {
            ++position;
            continue;
        }
        if (kind == 0xDA || kind == 0xD9) // picture data or end: no headers follow
            return;
        if (kind == 0x01 || (kind >= 0xD0 && kind <= 0xD7))
        {
            position += 2;
            continue;
        }
        const std::uint16_t length = Big16(marker + 2);
        if (length < 2)
            return;
        const std::uint64_t body = position + 4;
        const std::size_t bodySize = length - 2u;
        if (kind == 0xE1 && bodySize >= 14 && !tags.orientation && !tags.xResolution)
        {
            std::uint8_t signature[6];
            if (ReadExactly(source, body, signature, sizeof signature) && std::memcmp(signature, "Exif\0\0", 6) == 0)
            {
                std::vector<std::uint8_t> exif(bodySize - 6);
                const std::size_t got = source.Read(body + 6, exif.data(), exif.size());
                const MemorySource segmentSource(exif.data(), got);
                TiffReader(segmentSource, 0).ReadFirstDirectory(tags);
            }
        }
        else if (kind == 0xE0 && bodySize >= 12 && !density)
        {
            std::uint8_t jfif[12];
            if (ReadExactly(source, body, jfif, sizeof jfif) && std::memcmp(jfif, "JFIF\0", 5) == 0)
            {
                const std::uint8_t units = jfif[7];
                const std::uint16_t x = Big16(jfif + 8);
                const std::uint16_t y = Big16(jfif + 10);
                if ((units == 1 || units == 2) && x > 0 && y > 0)
                    density = Density{x, y, units == 1 ? "2" : "3"};
            }
        }
        position = body + bodySize;
    }
}

void ReadPng(const IByteSource& source, std::optional<Density>& density)
{
    std::uint64_t position = 8;
    for (int chunk = 0; chunk < MAX_PNG_CHUNKS; ++chunk)
    {
        std::uint8_t header[8];
        if (!ReadExactly(source, position, header, sizeof header))
            return;
        const std::uint32_t length = Big32(header);
        if (std::memcmp(header + 4, "IDAT", 4) == 0 || std::memcmp(header + 4, "IEND", 4) == 0)
            return;
        if (std::memcmp(header + 4, "pHYs", 4) == 0 && length == 9)
        {
            std::uint8_t body[9];
            if (!ReadExactly(source, position + 8, body, sizeof body))
                return;
            // Pixels per metre; only that unit says anything about the print size.
            const std::uint32_t x = Big32(body);
            const std::uint32_t y = Big32(body + 4);
            if (body[8] == 1 && x > 0 && y > 0)
                density = Density{std::uint32_t(std::lround(x * 0.0254)), std::uint32_t(std::lround(y * 0.0254)), "2"};
            return;
        }
        position += 12 + std::uint64_t(length);
    }
}
}

ImageHeaderTags ReadImageHeaderTags(const IByteSource& source)
{
    ImageHeaderTags tags;
    std::optional<Density> density;
    std::uint8_t start[8] = {};
    const std::size_t got = source.Read(0, start, sizeof start);
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got >= 2 && start[0] == 0xFF && start[1] == 0xD8)
        ReadJpeg(source, tags, density);
    else if (got >= 4 && ((start[0] == 'I' && start[1] == 'I') || (start[0] == 'M' && start[1] == 'M')))
        TiffReader(source, 0).ReadFirstDirectory(tags);
    else if (got == 8 && std::memcmp(start, png, 8) == 0)
        ReadPng(source, density);

    if (!tags.xResolution && !tags.yResolution && density && density->x > 0 && density->y > 0)
    {
        tags.xResolution = std::to_string(density->x) + "/1";
        tags.yResolution = std::to_string(density->y) + "/1";
        tags.resolutionUnit = density->unit;
    }
    return tags;
}

ImageHeaderTags ReadImageHeaderTags(const std::uint8_t* data, std::size_t size)
{
    return ReadImageHeaderTags(MemorySource(data, size));
}

ImageHeaderTags ReadImageHeaderTagsFromFile(const std::string& path)
{
    return ReadImageHeaderTags(FileSource(path));
}

void FillImageMetadata(const ImageHeaderTags& tags, IImageMetadata& metadata)
{
    const std::pair<const std::optional<std::string>*, const std::string*> fields[] = {
        {&tags.orientation, &IImageMetadata::TAG_ORIENTATION},
        {&tags.xResolution, &IImageMetadata::TAG_XRESOLUTION},
        {&tags.yResolution, &IImageMetadata::TAG_YRESOLUTION},
        {&tags.resolutionUnit, &IImageMetadata::TAG_RESOLUTION_UOM},
        {&tags.compression, &IImageMetadata::TAG_COMPRESSION},
    };
    for (const auto& [value, tag] : fields)
        if (*value)
            metadata.SetTagValue(IImageMetadata::EXIF, IImageMetadata::BLOCK_IMAGE, *tag, **value);
}
}
