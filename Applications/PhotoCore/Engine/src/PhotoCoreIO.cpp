// The session document: written on request, read back by the constructor of a later engine with
// the same folder and session id.

#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/SessionId.h>
#include <Korvel/PhotoCore/SettingsBrush.h>
#include <Korvel/PhotoCore/SettingsPainter.h>

#include <Korvel/Core/DataInputFile.h>
#include <Korvel/Core/DataOutputFile.h>
#include <Korvel/Core/PropertySerializer.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <boost/exception/get_error_info.hpp>
#include <glog/logging.h>

namespace Korvel::PhotoCore
{
namespace
{
// These strings are keys in stored documents, shared by SaveSession and RestoreSession. Changing
// the root name makes LoadSession reject earlier documents and open the image anew; changing the
// undo key makes their restore fail.
const std::string SERIALIZABLE_NAME_PHOTO_CORE = "PhotoCoreDump";
const std::string SERIALIZABLE_NAME_UNDO = "Undo";
const std::string SERIALIZABLE_NAME_IMAGE_METADATA = "ImageMetaData";
const std::string SERIALIZABLE_NAME_FORMAT_CODEC = "FormatCodec";
const std::string SERIALIZABLE_NAME_SAVE = "SaveSettings";
const std::string SERIALIZABLE_NAME_BRUSH = "BrushSettings";
const std::string SERIALIZABLE_NAME_PAINTER = "PainterSettings";
const std::string SERIALIZABLE_NAME_UI = "UISettings";
const std::string VERSION_NUMBER = "VersionNumber";
const std::string FILE = "File";
const std::string SESSION_EXTENSION = ".json";
}

// The id becomes a file name inside the session folder, so it may not contain a slash or two dots
// in a row: "a.b" passes, "a/b" and "a..b" do not.
bool IsPlainSessionId(const std::string& id)
{
    return !id.empty() && id.find('/') == std::string::npos && id.find("..") == std::string::npos;
}

// An empty result means that no session is kept: SaveSession then writes nothing and LoadSession
// goes straight to the image. A missing folder or id is a normal case and is not logged, unlike a
// refused id. The id "abc" gives "abc.json" in the folder.
ioPath PhotoCoreImpl::SessionPath() const
{
    if (m_temporaryDir.empty() || m_sessionId.empty())
        return ioPath();
    if (!IsPlainSessionId(m_sessionId))
    {
        LOG(WARNING) << "Session id refused, it must name one file: " << m_sessionId;
        return ioPath();
    }
    return m_temporaryDir / (m_sessionId + SESSION_EXTENSION);
}

void PhotoCoreImpl::SaveSession()
{
    // After a fatal error nothing is written, so the document from an earlier save stays in place.
    if (m_fatal.Check(m_reporter, GetProgramErrorParams()))
        return;
    const ioPath path = SessionPath();
    if (path.empty())
        return;

    Core::Property root(SERIALIZABLE_NAME_PHOTO_CORE);
    const auto document = PhotoUtil::SerializerProperty::Create(root);
    document->Set(VERSION_NUMBER, m_versionNumber);
    document->Set(FILE, m_saveSettings.fileName);
    // The codec's properties are stored as JSON text inside one string value, which RestoreSession
    // parses back with FromJson.
    document->Set(SERIALIZABLE_NAME_FORMAT_CODEC,
                  m_formatCodec ? Core::PropertySerializer::ToJson(m_formatCodec->GetProperty(), true) : std::string());
    document->Set(SERIALIZABLE_NAME_UNDO, *m_undo);
    document->Set(SERIALIZABLE_NAME_IMAGE_METADATA, m_metadataSettings);
    document->Set(SERIALIZABLE_NAME_SAVE, m_saveSettings);
    if (m_brushSettings)
        document->Set(SERIALIZABLE_NAME_BRUSH, *m_brushSettings);
    // Painter settings of the plain SettingsPainter class are left out, and RestoreSession then
    // finds no painter node.
    if (m_painterSettings && m_painterSettings->GetClassId() != SettingsPainter::CLASS_ID)
        document->Set(SERIALIZABLE_NAME_PAINTER, *m_painterSettings);
    // The rename is made on a copy, so the live UI settings keep their name. Removing the child
    // first leaves a single UI node in the document.
    Core::Property ui = m_uiSettings;
    ui.SetName(SERIALIZABLE_NAME_UI);
    root.RemoveChild(SERIALIZABLE_NAME_UI);
    root.Add(ui);

    const auto file = Core::DataOutputFile::Create(path, Core::DataOutputFile::Mode::Replace);
    Core::PropertySerializer::Serialize(root, file, true);
    file->Close();
}

void PhotoCoreImpl::LoadSession(const Initializer& initializer)
{
    const ioPath path = SessionPath();
    // Set only after RestoreSession has returned, so a missing, unreadable or foreign document
    // ends in a new session.
    bool restored = false;
    if (!path.empty() && path.exists())
    {
        LOG(INFO) << "Trying to load last session";
        try
        {
            Core::Property root;
            Core::PropertySerializer::Deserialize(root, Core::DataInputFile::Create(path), true);
            if (root.GetName() != SERIALIZABLE_NAME_PHOTO_CORE)
                BOOST_THROW_EXCEPTION(AddStack(PhotoCoreException() << TagDescription("Cannot load last session info")));
            RestoreSession(root);
            restored = true;
            LOG(INFO) << "Last session loaded";
        }
        catch (const Korvel::Exception& e)
        {
            // The description is attached to the exception as error info and may be absent, hence
            // the null check.
            const std::string* description = boost::get_error_info<TagDescription>(e);
            LOG(WARNING) << path.utf8string() << ": " << (description ? *description : "Unknown exception");
        }
        catch (const std::exception& e)
        {
            LOG(WARNING) << path.utf8string() << ": " << e.what();
        }
    }
    if (!restored)
    {
        LOG(INFO) << "Trying to create new session";
        // This call stands outside the try block: if the image cannot be opened either, the
        // exception reaches the caller.
        OpenImage(initializer);
        LOG(INFO) << "New session created";
    }
    // Applies to both ways of starting: the codec in use decides the id, even over the one read
    // from a stored document.
    if (m_formatCodec)
        m_saveSettings.codecId = m_formatCodec->GetCodecId();
}

void PhotoCoreImpl::RestoreSession(const Core::Property& root)
{
    // Everything is read into fresh objects first, so a document that fails half way leaves the
    // engine as it was for the new session that follows.
    Core::Property rootCopy = root;
    const auto document = PhotoUtil::SerializerProperty::Create(rootCopy);
    // A different version is only logged, and the restore goes on with the document.
    if (document->Get(VERSION_NUMBER, std::string()) != m_versionNumber)
        LOG(WARNING) << "Version was changed from last session";

    Core::Property codecTree;
    Core::PropertySerializer::FromJson(codecTree, document->Get(SERIALIZABLE_NAME_FORMAT_CODEC, std::string()), true);
    const auto codec = Conf::IFormatCodecVideo::Create();
    codec->SetProperty(codecTree);

    const IPhotoCoreUndo::Ptr undo = IPhotoCoreUndo::Create(m_temporaryDir, m_nameGenerator);
    // The undo storage is the one part whose absence is tested here and aborts the restore; the
    // results of the metadata and save settings reads below are not checked.
    if (!document->Get(SERIALIZABLE_NAME_UNDO, *undo))
        BOOST_THROW_EXCEPTION(AddStack(PhotoCoreException() << TagDescription("Cannot load last session info")));
    // Both results are dropped. If the picture or the mask of the current step cannot be fetched,
    // the exception comes before any member is replaced, and LoadSession can still open a new
    // session.
    undo->GetVideo(NO_INDEX);
    undo->GetMask(NO_INDEX);

    MetadataSettings metadata;
    document->Get(SERIALIZABLE_NAME_IMAGE_METADATA, metadata);
    SettingsSave save;
    document->Get(SERIALIZABLE_NAME_SAVE, save);
    boost::intrusive_ptr<SettingsBrush> brush;
    if (document->Exists(SERIALIZABLE_NAME_BRUSH))
    {
        brush = new SettingsBrush;
        document->Get(SERIALIZABLE_NAME_BRUSH, *brush);
    }
    ISettingsPainter::Ptr painter;
    if (const auto node = document->GetItem(SERIALIZABLE_NAME_PAINTER))
    {
        // The stored class id selects the concrete settings type, so the object has to be created
        // from it before it can read its fields.
        painter = ISettingsPainter::CreatePainterSettings(node->GetClassId());
        painter->Deserialize(node);
    }
    Core::Property ui{std::string()};
    if (root.ChildExists(SERIALIZABLE_NAME_UI))
    {
        ui = root[SERIALIZABLE_NAME_UI];
        // Takes off the name that SaveSession gave the tree for the document.
        ui.SetName(std::string());
    }

    // The resumed stroke tools paint with the brush they were left with.
    if (brush)
        SetBrush(*brush);
    // From here on the objects read above replace the engine's own; the steps that parse the
    // document are all behind.
    m_formatCodec = codec;
    m_undo = undo;
    m_metadataSettings = metadata;
    m_saveSettings = save;
    m_uiSettings = ui;
    // The serializer is made anew over m_uiSettings once the restored tree has been assigned, so
    // this line must follow the assignment.
    m_uiSerializer = PhotoUtil::SerializerProperty::Create(m_uiSettings);
    // Without stored painter settings the engine keeps those it already has.
    if (painter)
        m_painterSettings = painter;
}
}
