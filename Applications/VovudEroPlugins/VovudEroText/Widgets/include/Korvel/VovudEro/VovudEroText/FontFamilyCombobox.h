#pragma once

// The font chooser of the text tool panel: every family the application knows, in the groups
// "LastUse", "Popular" and "Other", each row with a sample in its own family. Steps through the
// whole family list with the wheel and the arrow keys, has a search mode with completion, and
// keeps the last five chosen families in the application settings store.

#include <Korvel/VovudEro/PicKitUtil/Restorable.h>

#include <QComboBox>
#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QValidator>

#include <memory>
#include <set>
#include <string>
#include <vector>

class QListWidget;
class QToolButton;

namespace Korvel::Util
{
class AsyncService;
}

namespace Korvel::VovudEro::VovudEroText
{
class FontFamilyCombobox : public QComboBox, public Korvel::VovudEro::Restorable
{
    Q_OBJECT
public:
    struct FontFamily
    {
        enum Kind
        {
            Popular = 0,
            Other = 1
        };
        int kind = Other;
        QString name;
        std::set<int> sizes;
    };

    // Everything the background set-up work reads and produces. The box takes the families over
    // on the GUI thread once the work is done; the work itself never touches the box.
    struct InitData
    {
        QStringList families;
        int nameWidth = 0;
        int sampleWidth = 0;
        QFont font;
        std::vector<FontFamily> familyList;
    };

    class FontValidator : public QValidator
    {
    public:
        FontValidator(QStringList families, QObject* parent);
        State validate(QString& input, int& pos) const override;
        void fixup(QString& input) const override;
        void SetFallbackFamily(const QString& family) { m_fallback = family; }

    private:
        QStringList m_families;
        QString m_fallback;
    };

    explicit FontFamilyCombobox(QWidget* parent = nullptr);
    ~FontFamilyCombobox() override;

    // The popular families, in the order their group lists them: the families of the fonts the
    // text plug-in carries.
    static const QStringList& PopularFamilies();
    // The built-in last-used list of a fresh settings store.
    static const QStringList& DefaultLastUsed();

    void SetCurrentFont(const std::string& family);
    // Sizes offered by the current family; null until the list has been built.
    const std::set<int>* CurrentFontSizes() const { return m_currentSizes; }
    // The last chosen families, most recent first.
    const QStringList& LastUsedFamilies() const { return m_lastUsed; }

    // The set-up work: registers the embedded fonts and reads the font database into the init
    // data. Runs on a worker thread.
    static void Setup(const std::shared_ptr<InitData>& data);
    void FillFontsFamilyComboBox();
    void OnFontFamilyChangedImpl(const QString& family, bool rebuild);

    void LoadSettings() override;
    void SaveSettings() const override;

signals:
    void updateFontSizes();
    void exitSearchMode();

public slots:
    void OnSearchModeChanged(bool on);
    void OnFontFamilyChanged(const QString& family);
    void OnExitSearchMode();

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void CompleteSetup(const std::shared_ptr<InitData>& data);
    void SelectFamily(const QString& family);
    int FindRow(const QString& text) const;
    int RowOrFirstFamily(const QString& family) const;
    const FontFamily* FindFamily(const QString& name) const;
    std::string SettingsKey() const;

    std::vector<FontFamily> m_families;
    const std::set<int>* m_currentSizes = nullptr;
    QStringList m_lastUsed;
    QString m_previousFamily;
    QString m_nextFamily;
    std::unique_ptr<QListWidget> m_listWidget;
    QPointer<FontValidator> m_validator;
    QPointer<QToolButton> m_clearButton;
    int m_listWidth = 0;
    std::unique_ptr<Korvel::Util::AsyncService> m_service;
};
}
