#pragma once

#include <QValidator>

namespace Korvel::Rv::Module::Editing::UI
{
// Refuses, while the user types or pastes, characters a file name may not hold, a half of a
// surrogate pair (left by a cut at the length limit) and a name that with the current extension
// would be longer than a file name may be.
class OutputNameValidator : public QValidator
{
    Q_OBJECT
public:
    explicit OutputNameValidator(QObject* parent);

    void SetExtension(const QString& extension);
    State validate(QString& input, int& position) const override;

private:
    QValidator* m_characters;
    QString m_extension;
};
}
