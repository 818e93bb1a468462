/*
 * Turns the command line into the settings of an endurance run, and copies the results of a run to
 * a folder if one was asked for. Parsing stops at the first bad argument and returns a message in
 * place of the options.
 */
#include "EnduranceOptions.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace Endurance
{
namespace
{
bool ToCount(const char* text, int largest, int& value)
{
    // strtol leaves `end` at the first character it could not use, so "12x" is refused. An empty
    // text gives 0 and falls below 1, and a number too big for long comes back as the largest
    // long, above `largest`. `value` changes only on success.
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || parsed < 1 || parsed > largest)
        return false;
    value = static_cast<int>(parsed);
    return true;
}
}

ParsedOptions ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        // An option that lacks its value at the end of the line matches no branch below and is
        // reported as unknown.
        const bool hasValue = i + 1 < argc;
        if (argument == "pauses")
            options.run = Run::Pauses;
        else if (argument == "soak")
            options.run = Run::Soak;
        else if (argument == "--cycles" && hasValue)
        {
            if (!ToCount(argv[++i], 1000, options.cycles))
                return {std::nullopt, "--cycles wants a whole number between 1 and 1000"};
        }
        else if (argument == "--minutes" && hasValue)
        {
            if (!ToCount(argv[++i], 24 * 60, options.minutes))
                return {std::nullopt, "--minutes wants a whole number between 1 and 1440"};
        }
        else if (argument == "--keep" && hasValue)
            options.keep = argv[++i];
        else
            return {std::nullopt, "unknown option " + argument};
    }
    return {options, {}};
}

void KeepForALook(const Options& options, const QString& recording, const QString& log, const QString& name)
{
    if (options.keep.empty())
        return;
    const QDir folder(QString::fromStdString(options.keep));
    QDir().mkpath(folder.path());
    // QFile::copy does not replace an existing file, so a recording of the same name from an
    // earlier run stays, while the log below is overwritten.
    QFile::copy(recording, folder.filePath(name + ".mkv"));
    QFile file(folder.filePath(name + ".log"));
    if (file.open(QIODevice::WriteOnly))
        file.write(log.toUtf8());
}
}
