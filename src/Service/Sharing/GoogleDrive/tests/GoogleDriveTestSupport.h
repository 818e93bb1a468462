#pragma once

// The program's Google Drive client signed in to the fake online services, and a text of a
// folder tree for comparisons.

#include <SocialProtocolRig.h>

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace GoogleDriveTesting
{
using Korvel::Social::GoogleDriveProtocol;
using Lumetra::Testing::FakeOnlineServices;

// "Title[Child,Child[Grandchild]]", children in the tree's order.
inline QString TreeText(const QTreeWidgetItem* item)
{
    QString text = item->text(0);
    if (item->childCount() == 0)
        return text;
    QStringList children;
    for (int i = 0; i < item->childCount(); ++i)
        children << TreeText(item->child(i));
    return text + "[" + children.join(",") + "]";
}

inline QString TreeText(const QTreeWidget& tree)
{
    return tree.topLevelItemCount() == 1 ? TreeText(tree.topLevelItem(0)) : QStringLiteral("<no single root>");
}

// The drive client of the program, with its addresses at the fake services.
template <class Protocol = GoogleDriveProtocol>
class SignedInDrive
{
public:
    SignedInDrive() : protocol(std::make_shared<Protocol>(Setup(rig))) {}

    // The addresses at the fake services; the file links are those of the drive's web site, as
    // the program's settings give them.
    static Korvel::Social::ProtocolSetup Setup(const SocialProtocolTesting::SocialProtocolRig& rig)
    {
        Korvel::Social::ProtocolSetup setup = rig.Setup("GoogleDrive");
        setup.config.linkBaseUrl = "https://drive.google.com";
        return setup;
    }

    // Signs in through the browser; false when that failed.
    bool SignIn() { return rig.SignInThroughBrowser(*protocol) == Korvel::Social::RequestResult::Done; }

    FakeOnlineServices& Fake() { return rig.fake; }

    void AddFolders(const QList<FakeOnlineServices::DriveFolder>& folders)
    {
        for (const FakeOnlineServices::DriveFolder& folder : folders)
            rig.fake.AddDriveFolder(folder);
    }

    SocialProtocolTesting::SocialProtocolRig rig;
    std::shared_ptr<Protocol> protocol;
};
}

