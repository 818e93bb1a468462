#include "FS/PathValidation.h"

#include "Korvel/Util/AlertBox.h"
#include "Korvel/Util/PathUtils.h"

#include <QCoreApplication>
#include <QDir>

#include <boost/multiprecision/cpp_int.hpp>

#include <stdexcept>

namespace Korvel::Rv
{
namespace
{
using BigNumber = boost::multiprecision::cpp_int;

BigNumber ParseDecimal(const std::string& text)
{
    if (text.find_first_not_of("0123456789") != std::string::npos)
        throw std::runtime_error("Unexpected character encountered in input.");
    // Leading zeros are dropped so that the text is never read as octal.
    const std::size_t first = text.find_first_not_of('0');
    if (first == std::string::npos)
        return BigNumber(0);
    return BigNumber(text.substr(first));
}
}

std::string GetNextAvaliableIndex(const Korvel::ioPath& folder, const std::regex& pattern)
{
    BigNumber maximum = 0;
    for (const Korvel::ioPath& entry : Korvel::ioPath::iterator(folder))
    {
        const std::string name = entry.filename().utf8string();
        std::smatch match;
        if (!std::regex_match(name, match, pattern) || match.size() < 2 || !match[1].matched || match[1].length() == 0)
            continue;
        const BigNumber number = ParseDecimal(match[1].str());
        if (number > maximum)
            maximum = number;
    }
    const BigNumber next = maximum + 1;
    return next.str();
}

bool CheckPathAndAnnoyUserIfInvalid(const QString& path, QWidget* parent)
{
    QString error;
    if (Korvel::Util::IsThisPathValid(path, &error))
        return true;
    const QString message = QCoreApplication::translate("DirectoryUtilsValidPath", "%1: %2").arg(error, path);
    // Whatever runs inside the box's loop may close the parent and the box with it: the box is
    // made with new and deleted only while it lives. The path is shown exactly as it is written.
    auto* box = new Korvel::Util::AlertBox(Korvel::Util::AlertBox::Warning, QString(), message, QMessageBox::Ok,
                                           parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box->setTextFormat(Qt::PlainText);
    Korvel::Util::ExecAndDelete(box);
    return false;
}

bool PrepareFolder(const QString& path, QWidget* parent)
{
    QDir folder(path);
    if (!folder.exists())
        folder.mkpath(QStringLiteral("."));
    return CheckPathAndAnnoyUserIfInvalid(path, parent);
}
}
