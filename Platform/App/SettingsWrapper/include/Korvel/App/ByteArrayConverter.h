#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <stdexcept>
#include <string>
#include <vector>

namespace Korvel::App
{
// Bytes that do not decode as the expected value.
class SettingValueDamaged : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

template <class T>
struct ByteArrayConverter;

// QByteArray <-> the byte vector of a settings store, byte for byte.
template <>
struct ByteArrayConverter<QByteArray>
{
    std::vector<unsigned char> operator()(const QByteArray& bytes) const
    {
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    }

    QByteArray operator()(const std::vector<unsigned char>& bytes) const
    {
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    }
};

// The QDataStream form of a Qt value: Qt's default stream version and byte order (big-endian).
// A QRect is 16 bytes (left, top, right, bottom as signed 32-bit integers), a QPoint 8 bytes.
//
// Decoding reads from the start and ignores surplus bytes, but rejects bytes that end too early
// or that the stream marks as corrupt: those throw SettingValueDamaged (TryDecode returns false),
// so an empty or truncated value is never taken for a valid one.
template <class T>
class ByteArrayConverterQDataStreamSerializer
{
public:
    std::vector<unsigned char> operator()(const T& value) const
    {
        QByteArray bytes;
        {
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream << value;
        }
        return ByteArrayConverter<QByteArray>()(bytes);
    }

    T operator()(const std::vector<unsigned char>& bytes) const
    {
        T value;
        if (!TryDecode(bytes, value))
            throw SettingValueDamaged("the stored bytes (" + std::to_string(bytes.size()) +
                                      ") do not hold a complete value");
        return value;
    }

    bool TryDecode(const std::vector<unsigned char>& bytes, T& value) const
    {
        const QByteArray data = ByteArrayConverter<QByteArray>()(bytes);
        QDataStream stream(data);
        T decoded{};
        stream >> decoded;
        if (stream.status() != QDataStream::Ok)
            return false;
        value = decoded;
        return true;
    }
};
}
