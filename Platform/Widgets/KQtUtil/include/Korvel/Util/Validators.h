#pragma once

class QObject;
class QValidator;

namespace Korvel::Util
{
// Accepts file names without / \ : * ? " < > | and control characters.
QValidator* GetFilenameValidator(QObject* parent);
// Accepts e-mail addresses of the form local@domain.tld (intermediate while typing).
QValidator* GetEmailValidator(QObject* parent);
}
