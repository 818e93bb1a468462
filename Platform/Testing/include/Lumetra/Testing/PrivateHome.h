#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace Lumetra::Testing
{
// A fresh HOME with the XDG folders and a private runtime folder, for a program a test starts
// as a process; removed with the object.
class PrivateHome
{
public:
    PrivateHome();

    bool IsValid() const;
    QString Path() const;
    QString Path(const QString& relative) const;
    // The test's environment with HOME and the XDG folders pointed here, glog writing to the
    // standard error stream and the program left to choose its own Qt platform.
    QProcessEnvironment Environment() const;

private:
    QTemporaryDir m_dir;
};
}
