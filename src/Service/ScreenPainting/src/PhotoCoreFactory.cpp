/*
 * Prepares the undo storage that screen painting draws into. The swap folder is made first,
 * because the storage takes its path at creation, along with a callback that supplies file names.
 * A single 1 x 1 frame is then added with the tool settings, and the storage is handed out marked
 * as not saved.
 */
#include <ScreenPainting/PhotoCoreFactory.h>

#include <Korvel/App/Application.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/TempFileName.h>
#include <Korvel/PhotoCore/MaskInfo.h>
#include <Korvel/PixFmt.h>
#include <Korvel/Proc/Color.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace Korvel::Rv::Service::ScreenPainting
{
namespace
{
const char* const SWAP_SUBFOLDER = "ScreenPainting";

// The swap folder inside the program's temporary folder, made readable by the user only.
QString SwapFolder()
{
    const App::Application* application = App::Application::Instance();
    if (!application)
        throw std::logic_error("The screen-painting storage needs the running application");
    const QString folder = QDir(application->GetApplicationTemporaryFilesDir()).filePath(SWAP_SUBFOLDER);
    // mkpath also succeeds when the folder is already there, so a second storage reuses it.
    if (!QDir().mkpath(folder))
        throw std::runtime_error("Cannot create the folder " + folder.toStdString());
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder + QDir::separator();
}

// Drops the folder and everything from the first dot of a generated name: "/tmp/ab12.tmp" gives
// "ab12". The storage gets this function itself, not one name, so it can ask for a new name
// whenever it needs one.
std::string FreshBaseName()
{
    const QString name = QString::fromStdString(Core::GenerateTempFileName().utf8string());
    return QFileInfo(name).baseName().toStdString();
}
}

boost::intrusive_ptr<PhotoCore::IPhotoCoreUndo> PhotoCoreFactory::CreatePhotoCoreUndo() const
{
    const ioPath folder(SwapFolder().toStdString());
    auto storage = PhotoCore::IPhotoCoreUndo::Create(folder, &FreshBaseName);

    Conf::FrameInfo info;
    info.width = 1;
    info.height = 1;
    info.aspectX = 1;
    info.aspectY = 1;
    auto frame = Core::CoreManager::Instance().GetDataVideoFFFactory()->CreateDataVideo(PIX_FMT_BGRA, info);
    frame->Fill(Proc::Color::Black(0.0));

    const PhotoCore::MaskInfo maskInfo(
        Proc::CropInfo(), PhotoCore::MaskInfo::MaskInfoEx(PhotoCore::Blender::IBlender::Initializer(
                              PhotoCore::Blender::IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(1.0))));
    storage->Add(m_settings, frame, nullptr, maskInfo);
    storage->SetSaved(false);
    return storage;
}
}
