#pragma once

// What the tests of the General, Files, Video and Keyboard shortcuts pages share: the two store
// files, the folder chooser's answer, and finding a page's controls.

#include "SettingsPageRun.h"

#include <QSettings>

#include <map>
#include <ostream>

// Readable texts in the tests' failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace CommonModuleTesting
{
inline QString ProductStoreFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Korvel/LumetraProduct.ini";
}

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The stored values of `keys` in the store file, as texts ("<none>" for a missing key).
inline std::map<QString, QString> StoredTexts(const QString& file, const QStringList& keys)
{
    QSettings store(file, QSettings::IniFormat);
    std::map<QString, QString> values;
    for (const QString& key : keys)
        values[key] = store.contains(key) ? store.value(key).toString() : QStringLiteral("<none>");
    return values;
}

// Waits until the store file holds `expected` (key to text).
inline testing::AssertionResult StoreHolds(const QString& file, const std::map<QString, QString>& expected)
{
    QStringList keys;
    for (const auto& entry : expected)
        keys << entry.first;
    if (QTest::qWaitFor([&] { return StoredTexts(file, keys) == expected; }, WAIT_MS))
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    for (const auto& [key, value] : StoredTexts(file, keys))
        failure << key.toStdString() << "=" << value.toStdString() << " ";
    return failure;
}

// While alive, the folder chooser (through the modal responder) answers with `folder` (an
// empty text cancels) and counts how often it was asked; other modal runs show as usual.
class FolderChooserAnswer
{
public:
    explicit FolderChooserAnswer(QString folder)
        : m_responder([this, folder = std::move(folder)](const Util::ModalRequest& request)
                          -> std::optional<Util::ModalAnswer> {
            if (request.kind != "FileDialog")
                return std::nullopt;
            ++asked;
            return Util::ModalAnswer::Text(folder);
        })
    {
    }

    int asked = 0;

private:
    Util::ScopedModalResponder m_responder;
};

template <class Widget>
Widget* Child(QWidget* page, const char* name)
{
    auto* widget = page->findChild<Widget*>(QLatin1String(name));
    EXPECT_TRUE(widget) << name;
    return widget;
}

// Answers every alert with the button of `buttonText` and records the alerts' texts.
inline Util::ModalResponder::Handler AnswerAlerts(QString buttonText, QStringList* texts)
{
    return [buttonText = std::move(buttonText), texts](const Util::ModalRequest& request)
               -> std::optional<Util::ModalAnswer> {
        if (request.kind != "AlertBox")
            return std::nullopt;
        *texts << request.text;
        return Util::ModalAnswer::ByButtonText(buttonText);
    };
}
}
