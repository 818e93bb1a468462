#pragma once

// Image headers made at test time: TIFF structures with a first directory of chosen entries, JPEG
// files with such an EXIF segment spliced in after the start marker, and PNG files with a density.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <vector>

namespace Korvel::PhotoUtil::Testing
{
struct ExifEntry
{
    std::uint16_t tag;
    std::uint16_t type; // 3 SHORT, 4 LONG, 5 RATIONAL
    std::uint32_t value;
    std::uint32_t denominator = 1;
};

inline ExifEntry Orientation(std::uint16_t value)
{
    return {0x0112, 3, value};
}

inline ExifEntry XResolution(std::uint32_t numerator, std::uint32_t denominator = 1)
{
    return {0x011A, 5, numerator, denominator};
}

inline ExifEntry YResolution(std::uint32_t numerator, std::uint32_t denominator = 1)
{
    return {0x011B, 5, numerator, denominator};
}

inline ExifEntry ResolutionUnit(std::uint16_t value)
{
    return {0x0128, 3, value};
}

inline ExifEntry Compression(std::uint16_t value)
{
    return {0x0103, 3, value};
}

// "II" or "MM", 42, the first directory at 8 with the entries, rationals after it.
inline QByteArray TiffHeader(const std::vector<ExifEntry>& entries, bool bigEndian = false)
{
    QByteArray bytes;
    const auto put16 = [&](std::uint16_t v) {
        if (bigEndian)
            bytes.append(char(v >> 8)).append(char(v));
        else
            bytes.append(char(v)).append(char(v >> 8));
    };
    const auto put32 = [&](std::uint32_t v) {
        if (bigEndian)
            bytes.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
        else
            bytes.append(char(v)).append(char(v >> 8)).append(char(v >> 16)).append(char(v >> 24));
    };
    bytes.append(bigEndian ? "MM" : "II");
    put16(42);
    put32(8);
    put16(std::uint16_t(entries.size()));
    std::uint32_t rationalOffset = std::uint32_t(8 + 2 + 12 * entries.size() + 4);
    for (const ExifEntry& entry : entries)
    {
        put16(entry.tag);
        put16(entry.type);
        put32(1);
        if (entry.type == 5)
        {
            put32(rationalOffset);
            rationalOffset += 8;
        }
        else if (entry.type == 3)
        {
            put16(std::uint16_t(entry.value));
            put16(0);
        }
        else
        {
            put32(entry.value);
        }
    }
    put32(0); // no next directory
    for (const ExifEntry& entry : entries)
        if (entry.type == 5)
        {
            put32(entry.value);
            put32(entry.denominator);
        }
    return bytes;
}

// The JPEG with an APP1 EXIF segment holding the TIFF structure right after its start marker.
inline QByteArray WithExif(const QByteArray& jpeg, const QByteArray& tiff)
{
    QByteArray segment("Exif", 4);
    segment.append('\0').append('\0').append(tiff);
    const int length = segment.size() + 2;
    QByteArray app1;
    app1.append(char(0xFF)).append(char(0xE1)).append(char(length >> 8)).append(char(length & 0xFF)).append(segment);
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

inline QByteArray Encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}
}
