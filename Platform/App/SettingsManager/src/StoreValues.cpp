/*
 * Turns the QVariants a settings store holds into plain C++ values and back, without Qt's lenient
 * conversions. Each reader looks at the type the variant really has, converts only from the types
 * it accepts and reports through its result whether that worked. The integer readers and the 0/1
 * form of a bool share one range-checked path, ReadInteger. ReadOrDefault in the header calls
 * these readers and, on a false result, drops the output, logs through ReportWrongType and gives
 * the default.
 */
#include "StoreValues.h"

#include "Korvel/App/SettingsProblemLog.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <limits>

namespace Korvel::App::StoreValues
{
namespace
{
bool IsIntegerType(int type)
{
    // Double and Float are left out on purpose: QVariant would round 1.5 to a whole number instead
    // of refusing it.
    return type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong ||
           type == QMetaType::ULongLong || type == QMetaType::Long || type == QMetaType::ULong ||
           type == QMetaType::Short || type == QMetaType::UShort;
}

bool IsNumberType(int type)
{
    return IsIntegerType(type) || type == QMetaType::Double || type == QMetaType::Float;
}

bool ReadInteger(const QVariant& held, std::int64_t minimum, std::int64_t maximum, std::int64_t& value)
{
    const int type = held.userType();
    bool ok = false;
    qlonglong number = 0;
    // Unsigned 64-bit values are read unsigned first. Cast straight to signed, 9223372036854775808
    // would turn negative and could pass a range check.
    if (type == QMetaType::ULongLong || type == QMetaType::ULong)
    {
        const qulonglong unsignedNumber = held.toULongLong(&ok);
        ok = ok && unsignedNumber <= static_cast<qulonglong>(std::numeric_limits<qlonglong>::max());
        number = static_cast<qlonglong>(unsignedNumber);
    }
    else if (IsIntegerType(type))
        number = held.toLongLong(&ok);
    else if (type == QMetaType::QString)
        number = held.toString().trimmed().toLongLong(&ok, 10);
    // A type that no branch took, such as a double, a bool or a list, arrives here with ok still
    // false.
    if (!ok || number < minimum || number > maximum)
        return false;
    value = number;
    return true;
}
}

bool ToBool(const QVariant& held, bool& value)
{
    const int type = held.userType();
    if (type == QMetaType::Bool)
    {
        value = held.toBool();
        return true;
    }
    if (type == QMetaType::QString)
    {
        // Case and outer spaces do not matter, so " TRUE " reads as true, while "yes" and "2" are
        // refused.
        const QString text = held.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            value = true;
        else if (text == QLatin1String("false") || text == QLatin1String("0"))
            value = false;
        else
            return false;
        return true;
    }
    std::int64_t number = 0;
    // The range 0 to 1 makes a stored 2 fail instead of counting as true.
    if (IsIntegerType(type) && ReadInteger(held, 0, 1, number))
    {
        value = number != 0;
        return true;
    }
    return false;
}

bool ToInt(const QVariant& held, int& value)
{
    std::int64_t number = 0;
    if (!ReadInteger(held, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), number))
        return false;
    value = static_cast<int>(number);
    return true;
}

bool ToInt64(const QVariant& held, std::int64_t& value)
{
    return ReadInteger(held, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), value);
}

bool ToDouble(const QVariant& held, double& value)
{
    const int type = held.userType();
    bool ok = false;
    // Text is read in the C locale, so "0.1" means the same whatever decimal sign the user's
    // system has.
    if (IsNumberType(type))
        value = held.toDouble(&ok);
    else if (type == QMetaType::QString)
        value = QLocale::c().toDouble(held.toString().trimmed(), &ok);
    return ok;
}

bool ToString(const QVariant& held, std::string& value)
{
    const int type = held.userType();
    // The type is checked first because QVariant would also make a string of a byte array.
    if (type == QMetaType::QString || type == QMetaType::Bool || IsNumberType(type))
    {
        value = held.toString().toStdString();
        return true;
    }
    return false;
}

bool ToByteArray(const QVariant& held, std::vector<std::uint8_t>& value)
{
    if (held.userType() != QMetaType::QByteArray)
        return false;
    const QByteArray bytes = held.toByteArray();
    value.assign(bytes.begin(), bytes.end());
    return true;
}

QVariant FromDouble(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QVariant FromByteArray(const std::vector<std::uint8_t>& value)
{
    return QByteArray(reinterpret_cast<const char*>(value.data()), static_cast<int>(value.size()));
}

void ReportWrongType(const std::string& function, const std::string& key, const char* typeName)
{
    ReportSettingProblemOnce(function, key,
                             std::string("the stored value does not read as ") + typeName + "; the default is used");
}

QString GroupPrefix(const std::string& group)
{
    QString prefix = QString::fromStdString(group);
    // "//Rv//" becomes "Rv/", and "///" becomes empty, which stands for the root. The single
    // closing slash keeps a prefix match on "Rv/" from taking in "RvX/c".
    while (prefix.startsWith(QLatin1Char('/')))
        prefix.remove(0, 1);
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    if (!prefix.isEmpty())
        prefix += QLatin1Char('/');
    return prefix;
}
}
