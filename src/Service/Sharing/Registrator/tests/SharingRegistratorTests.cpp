// The container's sharing: one manager while anybody holds it, a new one after, a target
// registered and resolved as the online targets are, and a still shared end to end through the
// objects the container made.

#include <Hypodermic/Container.h>
#include <Korvel/App/HardwareIdSource.h>
#include <Korvel/App/ILinksGenerator.h>
#include <Korvel/App/MemorySettingsManager.h>
#include <Korvel/Rv/ConvertationSettings/ConvertationSettingsController.h>
#include <Korvel/Rv/Project/MixedProjectStreamsBuilder.h>
#include <Korvel/Rv/Sharing/KorvelCloud/KorvelCloudWiring.h>
#include <Korvel/Rv/Sharing/YouTube/YouTubeSharingManager.h>
#include <Korvel/Social/SocialProtocolFactory.h>
#include <Korvel/Testing/Settings/FakeLookAndFeel.h>
#include <Korvel/Rv/Converter/SimplePhotoConverter.h>
#include <Korvel/Rv/Sharing/Registrator.h>
#include <Korvel/Rv/Sharing/SharingManager.h>
#include <Korvel/Rv/UserSettings/UiSettings.h>
#include <Korvel/Testing/Settings/SettingsBundle.h>
#include <ParentProvider/ParentProvider.h>
#include <Sharing/Testing/CopyingTarget.h>
#include <Sharing/Testing/SharingTestSupport.h>

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using namespace Korvel;
using namespace SharingTesting;
using Rv::Service::Sharing::SharingManager;
using Rv::Service::Sharing::Type;
namespace Copying = Rv::Service::Sharing::Copying;

// Gives a null string for every key, so the objects that need a links generator can be made
// without real addresses.
class NoAddresses : public App::ILinksGenerator
{
public:
    QString GetLink(URLKeys) const override { return QString(); }
};


class SharingRegistratorTest : public testing::Test
{
protected:
    // Each call makes a separate container with its own SharingManager, but the containers of one
    // test share the fixture's stores, player and file manager. The flag decides whether the
    // copying target can be resolved.
    std::shared_ptr<Hypodermic::Container> Build(bool withCopyingTarget)
    {
        Hypodermic::ContainerBuilder builder;
        builder.registerInstance(std::make_shared<Rv::UiSettings>(stores.application)).as<Rv::IUiSettings>();
        // Without as<>, an instance is found under its own class; with it, under the interface
        // that the sharing objects ask for.
        builder.registerInstance(std::make_shared<Rv::UI::ParentProvider>());
        builder.registerInstance(player).as<Rv::ISimpleAudioPlayer>();
        builder.registerInstance(files).as<Rv::IFileManager>();
        builder.registerInstance(std::make_shared<App::MemorySettingsManager>()).as<App::ISettingsManager>();
        builder.registerInstance(std::make_shared<ConvertingTesting::ScriptedFactory>()).as<Rv::IConverterFactory>();
        builder.registerInstance(std::make_shared<Rv::SimplePhotoConverter>(std::make_shared<Time::SteadyClock>()));
        builder.registerInstance(std::make_shared<NoLinks>()).as<App::ILinksOpener>();
        builder.registerInstance(Customization()).as<App::ICustomizationManager>();
        // What the Korvel Cloud target and the targets that send its link take from the container.
        builder.registerInstance(std::make_shared<Rv::SocialSettings>(
            stores.product, std::make_shared<Social::SocialProtocolFactory>(accounts.path())));
        builder.registerInstance(std::make_shared<App::HardwareIdSource>(stores.product)).as<App::IHardwareIdSource>();
        builder.registerInstance(bundle.convertation);
        builder.registerInstance(bundle.paths);
        builder.registerInstance(std::make_shared<Rv::ConvertationSettingsController>(stores.application))
            .as<Rv::IConvertationSettingsController>();
        builder.registerInstance(std::make_shared<Rv::MixedProjectStreamsBuilder>()).as<Rv::IProjectStreamsBuilder>();
        builder.registerInstance(std::make_shared<Testing::FakeLookAndFeel>()).as<App::ILookAndFeelManager>();
        builder.registerInstance(std::make_shared<NoAddresses>()).as<App::ILinksGenerator>();
        builder.addRegistrations(Rv::Service::Sharing::Register());
        if (withCopyingTarget)
            builder.addRegistrations(Copying::Register());
        return builder.build();
    }

    // Declared before the bundle, which is constructed from it; members are initialised in the
    // order of declaration.
    Korvel::Testing::SettingsStores stores;
    Korvel::Testing::SettingsBundle bundle{stores};
    QTemporaryDir accounts;
    std::shared_ptr<RecordingPlayer> player = std::make_shared<RecordingPlayer>();
    std::shared_ptr<RecordingFileManager> files = std::make_shared<RecordingFileManager>();
    // Answers modal runs while the fixture lives, so a result dialog cannot stop a test waiting
    // for a person.
    ModalLog modals;
};

TEST_F(SharingRegistratorTest, OneManagerLivesWhileItIsHeldAndANewOneAfter)
{
    auto container = Build(false);
    auto first = container->resolve<SharingManager>();
    ASSERT_TRUE(first);
    EXPECT_EQ(container->resolve<SharingManager>(), first);
    // A weak pointer watches the manager without holding it, so after the reset it tells whether
    // the container or a target still keeps a strong reference.
    std::weak_ptr<SharingManager> gone = first;
    first.reset();
    EXPECT_TRUE(gone.expired());
    // Only checked for being there: its address proves nothing, since the allocator may reuse the
    // memory of the first manager.
    auto second = container->resolve<SharingManager>();
    ASSERT_TRUE(second);
}

// The targets come in their fixed order, each new at every resolution.
TEST_F(SharingRegistratorTest, TheTargetsAreResolvedInTheirOrder)
{
    auto container = Build(false);
    const auto targets = Rv::Service::Sharing::GetSharingManagers(*container);
    std::vector<Type> types;
    for (const auto& target : targets)
        types.push_back(target->GetType());
    EXPECT_EQ(types, (std::vector<Type>{Type::YouTube, Type::KorvelCloud, Type::WhatsApp, Type::Telegram, Type::Mailto,
                                         Type::GoogleDrive}));
    EXPECT_TRUE(std::dynamic_pointer_cast<Rv::Service::Sharing::YouTube::YouTubeSharingManager>(targets.front()));
    // The first list is still held here, so its front target cannot have been freed and a
    // different pointer does mean a new object.
    EXPECT_NE(Rv::Service::Sharing::GetSharingManagers(*container).front(), targets.front());
    EXPECT_EQ(targets.back()->GetSharingName(), "Google Drive");
}

// Both targets are held while they are compared, so unequal pointers mean two objects, as a
// transient registration promises.
TEST_F(SharingRegistratorTest, ATargetIsResolvedNewEachTimeAndOnlyWhenRegistered)
{
    auto container = Build(true);
    auto one = Copying::Resolve(*container);
    auto two = Copying::Resolve(*container);
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);

    auto without = Build(false);
    EXPECT_THROW(Copying::Resolve(*without), Hypodermic::ResolutionException);
}

// Follows one picture all the way: the manager passes the file to the target, the target asks for
// a jpg, the converted file is uploaded by copying it, and the end comes back as the manager's
// signal.
TEST_F(SharingRegistratorTest, AStillIsSharedThroughTheObjectsOfTheContainer)
{
    auto container = Build(true);
    auto manager = container->resolve<SharingManager>();
    // Copying::Resolve returns the base type but makes a CopyingTarget, so the static cast holds;
    // it is needed to reach the fields set below.
    auto target = std::static_pointer_cast<Copying::CopyingTarget>(Copying::Resolve(*container));
    const std::string folder = ConvertingTesting::TestFolder();
    // Both folders have to be set before ShareFile, because the target builds its output paths
    // from them.
    target->convertFolder = folder;
    target->uploadFolder = folder + "/uploaded";
    // A type of its own: the container's manager has a target of every real type already.
    target->type = static_cast<Type>(99);
    // Copying a file does not create its folder; without this the copy would fail and the sharing
    // would end with false.
    std::filesystem::create_directories(target->uploadFolder);
    // The object set up above is handed over itself, since another resolution would give a new
    // target without these folders.
    manager->RegisterSharingManagerInstance(target);
    std::vector<std::pair<bool, Type>> ends;
    // Connected before sharing starts, so that no end can be missed; every end is kept, which lets
    // the check below notice a second one.
    QObject::connect(manager.get(), &SharingManager::SharingFinished,
                     [&](bool success, Type type) { ends.emplace_back(success, type); });

    QImage still(40, 30, QImage::Format_RGB32);
    still.fill(Qt::yellow);
    ASSERT_TRUE(still.save(QString::fromStdString(folder + "/still.png")));
    manager->ShareFile(folder + "/still.png", target->GetType());
    // The wait processes the conversion's work until the handler has noted an end; running out of
    // time fails the test here, before the results are read.
    ASSERT_TRUE(ConvertingTesting::SpinUntil([&] { return !ends.empty(); }, 20000));

    EXPECT_EQ(ends, (std::vector<std::pair<bool, Type>>{{true, static_cast<Type>(99)}}));
    // The target keeps the stem and changes the extension: still.png is converted to still.jpg in
    // the test folder and copied under that name into uploaded.
    EXPECT_TRUE(std::filesystem::exists(folder + "/uploaded/still.jpg"));
    // The target runs its result behaviour before it emits SharingFinished, so the dialog has been
    // noted by the time the wait ends.
    EXPECT_EQ(modals.Count("ResultSharingDialog"), 1);
}
}
