/*
 * Maps each supported value type to calls on a settings store, through specialisations of one
 * template that pair a Read with a Write. Reads run inside Guarded(), which swaps an exception for
 * the default; types kept as parsed text go through ReadText(), which adds a check for a missing
 * key and a Parse step. Writes are not guarded, so a failing store reaches the caller.
 * ReadSetting() and WriteSetting() are the general entry points and pick the specialisation from
 * the type of the value. No state is kept here: the store is borrowed for the length of each call.
 */
#pragma once

#include "Korvel/App/ISettingsManager.h"
#include "Korvel/App/SettingsProblemLog.h"
#include "Korvel/App/SettingsWrapper.h"

#include <QColor>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>

namespace Korvel::App
{
// How one value type of the settings classes is kept in a store:
//   bool, int, std::int64_t, double, std::string  the store's own values
//   enumerations                                  their integer, as SetInt
//   std::chrono::microseconds                     the count, as SetInt64
//   QString                                       UTF-8 text
//   QStringList                                   a compact JSON array of strings
//   QColor                                        "#AARRGGBB"; an invalid colour is ""
//   QDateTime                                     ISO 8601 in UTC with milliseconds; invalid is ""
//   QRect, QSize, QPoint                          their QDataStream bytes (see SettingsWrapper)
//
// Read() never throws: a missing value gives the default, a value that does not read as T gives
// the default and one WARNING per key.
template <class T, class Enable = void>
struct SettingValue;

namespace SettingValueDetail
{
// Runs a read; an exception of a store becomes the default. `function` names the reader in the
// log line.
template <class T, class Read>
T Guarded(const char* function, const std::string& key, const T& defaultValue, Read read)
{
    try
    {
        // The result is converted to T inside the try block, so an exception from that conversion
        // is caught as well.
        return read();
    }
    catch (const std::exception& error)
    {
        ReportSettingProblemOnce(function, key,
                                 std::string("the store failed: ") + error.what() + "; the default is used");
    }
    catch (...)
    {
        // Exceptions not derived from std::exception carry no text that could be quoted, so the
        // message is shorter.
        ReportSettingProblemOnce(function, key, "the store failed; the default is used");
    }
    // Reached only after one of the handlers above, since a successful read has already returned.
    return defaultValue;
}

// Reads a text value that has to be parsed; a missing key gives the default without parsing.
template <class T, class Parse>
T ReadText(const char* function, const ISettingsManager& store, const std::string& key, const T& defaultValue,
           Parse parse, const char* what)
{
    // The check for the key, the fetch and the parsing run inside one guarded call, so an
    // exception from any of them ends in the default.
    return Guarded(function, key, defaultValue,
                   [&]() -> T
                   {
                       // Separates a missing key from a stored empty text. Without this check the
                       // empty fallback passed to GetString would be parsed, and a missing colour
                       // or date would read as an invalid one instead of as the default.
                       if (!store.Contains(key))
                           return defaultValue;
                       T value = defaultValue;
                       // The parsers return true for text they accept, including empty text where
                       // that stands for an invalid colour or date, so such a value is returned
                       // without a warning.
                       if (parse(QString::fromStdString(store.GetString(key, std::string())), value))
                           return value;
                       ReportSettingProblemOnce(
                           function, key, std::string("the stored value is not ") + what + "; the default is used");
                       return defaultValue;
                   });
}
}

template <>
struct SettingValue<bool>
{
    static bool Read(const ISettingsManager& store, const std::string& key, bool defaultValue)
    {
        // __PRETTY_FUNCTION__ is expanded here and not in Guarded(), so the log line names this
        // Read and its value type. It is an extension of GCC and Clang.
        return SettingValueDetail::Guarded(__PRETTY_FUNCTION__, key, defaultValue,
                                           [&] { return store.GetBool(key, defaultValue); });
    }
    static void Write(ISettingsManager& store, const std::string& key, bool value) { store.SetBool(key, value); }
};

template <>
struct SettingValue<int>
{
    static int Read(const ISettingsManager& store, const std::string& key, int defaultValue)
    {
        return SettingValueDetail::Guarded(__PRETTY_FUNCTION__, key, defaultValue,
                                           [&] { return store.GetInt(key, defaultValue); });
    }
    static void Write(ISettingsManager& store, const std::string& key, int value) { store.SetInt(key, value); }
};

template <>
struct SettingValue<std::int64_t>
{
    static std::int64_t Read(const ISettingsManager& store, const std::string& key, std::int64_t defaultValue)
    {
        return SettingValueDetail::Guarded(__PRETTY_FUNCTION__, key, defaultValue,
                                           [&] { return store.GetInt64(key, defaultValue); });
    }
    static void Write(ISettingsManager& store, const std::string& key, std::int64_t value)
    {
        store.SetInt64(key, value);
    }
};

template <>
struct SettingValue<double>
{
    static double Read(const ISettingsManager& store, const std::string& key, double defaultValue)
    {
        return SettingValueDetail::Guarded(__PRETTY_FUNCTION__, key, defaultValue,
                                           [&] { return store.GetDouble(key, defaultValue); });
    }
    static void Write(ISettingsManager& store, const std::string& key, double value) { store.SetDouble(key, value); }
};

template <>
struct SettingValue<std::string>
{
    static std::string Read(const ISettingsManager& store, const std::string& key, const std::string& defaultValue)
    {
        return SettingValueDetail::Guarded(__PRETTY_FUNCTION__, key, defaultValue,
                                           [&] { return store.GetString(key, defaultValue); });
    }
    static void Write(ISettingsManager& store, const std::string& key, const std::string& value)
    {
        store.SetString(key, value);
    }
};

// Chosen for any enumeration through the Enable parameter, so a new enumeration needs no code
// here. What is stored is the number, so renumbering the enumerators changes the meaning of values
// already in a store.
template <class E>
struct SettingValue<E, std::enable_if_t<std::is_enum<E>::value>>
{
    static E Read(const ISettingsManager& store, const std::string& key, E defaultValue)
    {
        // The default makes the same trip as a stored value: it is cast to int for the store's
        // fallback parameter and cast back to E.
        return SettingValueDetail::Guarded(
            __PRETTY_FUNCTION__, key, defaultValue,
            [&] { return static_cast<E>(store.GetInt(key, static_cast<int>(defaultValue))); });
    }
    static void Write(ISettingsManager& store, const std::string& key, E value)
    {
        store.SetInt(key, static_cast<int>(value));
    }
};

template <>
struct SettingValue<std::chrono::microseconds>
{
    static std::chrono::microseconds Read(const ISettingsManager& store, const std::string& key,
                                          std::chrono::microseconds defaultValue)
    {
        // The unit is not stored, just the count: 1500000 reads as one and a half seconds.
        // Changing the duration type would need a conversion of existing values.
        return SettingValueDetail::Guarded(
            __PRETTY_FUNCTION__, key, defaultValue,
            [&] { return std::chrono::microseconds(store.GetInt64(key, defaultValue.count())); });
    }
    static void Write(ISettingsManager& store, const std::string& key, std::chrono::microseconds value)
    {
        store.SetInt64(key, value.count());
    }
};

template <>
struct SettingValue<QString>
{
    static QString Read(const ISettingsManager& store, const std::string& key, const QString& defaultValue)
    {
        return SettingValueDetail::Guarded(__PRETTY_FUNCTION__, key, defaultValue,
                                           [&]
                                           {
                                               // A missing key returns the default object as it is,
                                               // without a trip through UTF-8, so a null QString
                                               // default stays null.
                                               if (!store.Contains(key))
                                                   return defaultValue;
                                               return QString::fromStdString(
                                                   store.GetString(key, defaultValue.toStdString()));
                                           });
    }
    static void Write(ISettingsManager& store, const std::string& key, const QString& value)
    {
        store.SetString(key, value.toStdString());
    }
};

template <>
struct SettingValue<QStringList>
{
    static QStringList Read(const ISettingsManager& store, const std::string& key, const QStringList& defaultValue)
    {
        return SettingValueDetail::ReadText(__PRETTY_FUNCTION__, store, key, defaultValue, Parse,
                                            "a JSON array of strings");
    }
    static void Write(ISettingsManager& store, const std::string& key, const QStringList& value)
    {
        // The strings a and b c are stored as ["a","b c"]. An empty list is stored as [], which
        // reads back as an empty list and not as the default.
        store.SetString(key,
                        QJsonDocument(QJsonArray::fromStringList(value)).toJson(QJsonDocument::Compact).toStdString());
    }
    static bool Parse(const QString& text, QStringList& value)
    {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        // Both tests are needed: broken JSON sets the error, while a text such as {"a":1} is valid
        // JSON but an object, not an array. Empty text is no JSON document and fails too.
        if (error.error != QJsonParseError::NoError || !document.isArray())
            return false;
        QStringList list;
        for (const QJsonValue& item : document.array())
        {
            // One item of another type rejects the whole list: ["a",1] gives false and not a list
            // with just a. The items are gathered in a local list, so value is untouched on
            // failure.
            if (!item.isString())
                return false;
            list.push_back(item.toString());
        }
        value = list;
        return true;
    }
};

template <>
struct SettingValue<QColor>
{
    static QColor Read(const ISettingsManager& store, const std::string& key, const QColor& defaultValue)
    {
        return SettingValueDetail::ReadText(__PRETTY_FUNCTION__, store, key, defaultValue, Parse, "a colour");
    }
    static void Write(ISettingsManager& store, const std::string& key, const QColor& value)
    {
        // The alpha channel is part of the text, so a half transparent colour keeps its
        // transparency.
        store.SetString(key, value.isValid() ? value.name(QColor::HexArgb).toStdString() : std::string());
    }
    static bool Parse(const QString& text, QColor& value)
    {
        // Counterpart of Write, which stores an invalid colour as empty text; it has to be
        // accepted before the check for the leading # below would refuse it.
        if (text.isEmpty())
        {
            value = QColor();
            return true;
        }
        // Qt also takes colour names such as red as valid, so the test for # limits the stored
        // form to hex text.
        if (!text.startsWith(QLatin1Char('#')) || !QColor::isValidColor(text))
            return false;
        value = QColor(text);
        return true;
    }
};

template <>
struct SettingValue<QDateTime>
{
    static QDateTime Read(const ISettingsManager& store, const std::string& key, const QDateTime& defaultValue)
    {
        return SettingValueDetail::ReadText(__PRETTY_FUNCTION__, store, key, defaultValue, Parse, "a date and time");
    }
    static void Write(ISettingsManager& store, const std::string& key, const QDateTime& value)
    {
        // The time is converted to UTC before formatting: 14:00 at an offset of +02:00 is stored
        // as 12:00:00.000Z, so the text does not depend on the zone of the machine that wrote it.
        store.SetString(key, value.isValid() ? value.toUTC().toString(Qt::ISODateWithMs).toStdString() : std::string());
    }
    static bool Parse(const QString& text, QDateTime& value)
    {
        // Empty text is what Write stores for an invalid date, so it reads back as invalid and
        // counts as success.
        if (text.isEmpty())
        {
            value = QDateTime();
            return true;
        }
        const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!parsed.isValid())
            return false;
        // Text with another offset is accepted as well and brought to UTC here, so the value
        // returned for any non-empty text is in UTC.
        value = parsed.toUTC();
        return true;
    }
};

// Qt value types kept as their QDataStream bytes.
template <class T>
struct SettingValue<T, std::enable_if_t<std::is_same<T, QRect>::value || std::is_same<T, QSize>::value ||
                                        std::is_same<T, QPoint>::value>>
{
    static T Read(const ISettingsManager& store, const std::string& key, const T& defaultValue)
    {
        // Building the wrapper and reading from it both happen inside the guarded call, so an
        // exception from either gives the default.
        return SettingValueDetail::Guarded(__PRETTY_FUNCTION__, key, defaultValue,
                                           [&] { return Wrapper(store, key, defaultValue).get(); });
    }
    static void Write(ISettingsManager& store, const std::string& key, const T& value)
    {
        // The wrapper's constructor asks for a default; a write has none at hand, so the value
        // itself fills that place.
        Wrapper(store, key, value).forceSet(value);
    }

private:
    // The wrapper shares the store without owning it.
    static SettingsWrapper<T> Wrapper(const ISettingsManager& store, const std::string& key, const T& defaultValue)
    {
        // Aliasing an empty shared_ptr gives a pointer with no control block: it refers to the
        // store but never deletes it. The wrapper must therefore not outlive the store, which
        // holds here because both callers use it as a temporary. The const_cast is needed because
        // the wrapper takes a non-const store even for reading.
        const std::shared_ptr<ISettingsManager> unowned(std::shared_ptr<ISettingsManager>(),
                                                        const_cast<ISettingsManager*>(&store));
        return SettingsWrapper<T>(unowned, key, defaultValue);
    }
};

// Reads a value with its default.
template <class T>
T ReadSetting(const ISettingsManager& store, const std::string& key, const T& defaultValue)
{
    // T is deduced from the default, so the default has to have the exact value type: a string
    // literal does not select the std::string form and will not compile.
    return SettingValue<T>::Read(store, key, defaultValue);
}

// Writes a value and tells whether what the key reads as has changed (the default counts as the
// value of a key that held none). Exceptions of the store pass through.
template <class T>
bool WriteSetting(ISettingsManager& store, const std::string& key, const T& value, const T& defaultValue)
{
    // Has to be read before the write, which replaces the old value. With a default of 5 and no
    // stored key, writing 5 stores it but returns false, while writing 7 returns true.
    const T before = ReadSetting(store, key, defaultValue);
    SettingValue<T>::Write(store, key, value);
    // The value is read back instead of compared with the argument, so the answer reflects what
    // later readers will get after the trip through the stored form. Negating == spares the types
    // a need for operator !=.
    return !(ReadSetting(store, key, defaultValue) == before);
}
}
