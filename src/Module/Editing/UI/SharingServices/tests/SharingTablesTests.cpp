// The sharing service tables: which targets each file kind offers, in type order, with their
// identifiers and texts, translated again at every call; and the rows built from them.

#include <Korvel/Rv/Sharing/SharingButtons.h>
#include <Korvel/Rv/Sharing/SharingServices.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QTranslator>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::Sharing;

QStringList Identifiers(const SharingServicesTable& table)
{
    QStringList names;
    for (const SharingInfo& info : table)
        names << info.first;
    return names;
}

QStringList Texts(const SharingServicesTable& table)
{
    QStringList texts;
    for (const SharingInfo& info : table)
        texts << info.second();
    return texts;
}

// A language in which every text of the "SharingService" context is upper case.
class UpperCaseTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* text, const char*, int) const override
    {
        return QLatin1String(context) == QLatin1String("SharingService") ? QString::fromUtf8(text).toUpper() : QString();
    }
    bool isEmpty() const override { return false; }
};

TEST(SharingTables, EachFileKindOffersItsTargetsInTypeOrder)
{
    EXPECT_EQ(Identifiers(SHARING_SERVICES_IMAGE), (QStringList{"KorvelCloud", "WhatsApp", "Telegram", "Mailto", "GoogleDrive"}));
    EXPECT_EQ(Identifiers(SHARING_SERVICES_VIDEO),
              (QStringList{"KorvelCloud", "WhatsApp", "Telegram", "Mailto", "YouTube", "GoogleDrive"}));
    EXPECT_TRUE(SHARING_SERVICES_AUDIO.isEmpty());
    EXPECT_EQ(Texts(SHARING_SERVICES_VIDEO),
              (QStringList{"Get link", "WhatsApp", "Telegram", "Mail To", "YouTube", "Google Drive"}));
    EXPECT_EQ(SHARING_SERVICES_VIDEO.keys(), (QList<Type>{Type::KorvelCloud, Type::WhatsApp, Type::Telegram,
                                                         Type::Mailto, Type::YouTube, Type::GoogleDrive}));
}

TEST(SharingTables, TextsFollowALanguageInstalledLater)
{
    UpperCaseTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const QStringList texts = Texts(SHARING_SERVICES_IMAGE);
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(texts, (QStringList{"GET LINK", "WHATSAPP", "TELEGRAM", "MAIL TO", "GOOGLE DRIVE"}));
    EXPECT_EQ(SHARING_SERVICES_IMAGE.first().second(), "Get link");
}

TEST(SharingTables, RowsOfTheTablesShowTheirButtonsAsTheStyleSheetNamesThem)
{
    QFile sheet(qEnvironmentVariable("LUMETRA_SOURCE_DIR") + "/resources/themes/DarkRv/style.qss");
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));

    const struct
    {
        const SharingServicesTable& table;
        int buttons;
    } cases[] = {{SHARING_SERVICES_IMAGE, 5}, {SHARING_SERVICES_VIDEO, 6}, {SHARING_SERVICES_AUDIO, 0}};
    for (const auto& entry : cases)
    {
        Korvel::Rv::UI::SharingButtonsRow row(entry.table);
        QStringList names;
        for (int i = 0; i < row.layout()->count(); ++i)
            if (QWidget* widget = row.layout()->itemAt(i)->widget())
                names << widget->objectName();
        EXPECT_EQ(names, Identifiers(entry.table));
        EXPECT_EQ(names.size(), entry.buttons);
    }

    // In icon-only style the cloud's text is its tool tip.
    Korvel::Rv::UI::SharingButtonsRow row(SHARING_SERVICES_IMAGE);
    auto* cloud = row.findChild<Korvel::Rv::UI::SharingButton*>("KorvelCloud");
    ASSERT_TRUE(cloud);
    cloud->setToolButtonStyle(Qt::ToolButtonIconOnly);
    row.show();
    QApplication::processEvents();
    EXPECT_EQ(cloud->toolTip(), "Get link");
    EXPECT_TRUE(cloud->text().isEmpty());
    for (auto* button : row.findChildren<Korvel::Rv::UI::SharingButton*>())
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();

    Korvel::Rv::UI::SharingButtonsRow videoRow(SHARING_SERVICES_VIDEO);
    videoRow.resize(260, 40);
    videoRow.show();
    QApplication::processEvents();
    const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    if (!folder.isEmpty())
    {
        QDir().mkpath(folder);
        videoRow.grab().save(folder + "/SharingButtonsRow-video.png");
    }
    qApp->setStyleSheet(QString());
}
}
