#pragma once
// An open document of the headless host as a modeler sees it: named, its own responder,
// a scene document whose scene also answers its scene and time channels, and the scene's
// selection.

#include <string>

#include "host/TMCString.h"
#include "host/interfaces/I3DShSceneChannels.h"
#include "host/interfaces/I3DShSceneDocument.h"
#include "host/interfaces/I3DShSceneSelection.h"
#include "host/interfaces/IMFDocument.h"
#include "host/interfaces/IMFResponder.h"
#include "runtime/ChangeService.h"
#include "runtime/HostUnknown.h"
#include "runtime/Scene.h"

// The document's scene: a Scene with its two channels.
class DocumentScene final : public HostUnknown, public I3DShScene, public I3DShSceneChannels {
 public:
  DocumentScene(ChangeService& changes);

  HOST_UNKNOWN_FORWARD

  MCResult GetTreeElementByPath(const TTreeIdPath& path, I3DShTreeElement** element) override {
    return fScene->GetTreeElementByPath(path, element);
  }
  MCResult GetMasterObjectByName(const TMCString& name, I3DShObject** object) override {
    return fScene->GetMasterObjectByName(name, object);
  }
  uint32 GetMasterObjectCount() override { return fScene->GetMasterObjectCount(); }
  MCResult GetMasterObjectByIndex(uint32 index, I3DShObject** object) override {
    return fScene->GetMasterObjectByIndex(index, object);
  }
  MCResult GetSceneChannel(IChangeChannel** channel) override;
  MCResult GetTimeChannel(IChangeChannel** channel) override;

  Scene& GetScene() { return *fScene; }
  // Renames a master object of the scene and posts 0x10003 with it on the scene channel.
  void RenameObject(SceneObject* object, const std::string& name);

 protected:
  void* FindInterface(const MCGUID& riid) override;

 private:
  ChangeService& fChanges;
  TMCCountedPtr<Scene> fScene;
  TMCCountedPtr<ChangeChannel> fSceneChannel;
  TMCCountedPtr<ChangeChannel> fTimeChannel;
};

class HostDocument final : public HostUnknown,
                           public IMFDocument,
                           public IMFResponder,
                           public I3DShSceneDocument,
                           public I3DShSceneSelection {
 public:
  HostDocument(ChangeService& changes, const std::string& name);

  HOST_UNKNOWN_FORWARD

  MCResult GetName(TMCString& name) override;
  uint32 GetSourceID() override { return 0; }
  MCResult GetScene(I3DShScene** scene) override;
  uint32 GetSelectedCount(const MCGUID& iid) override { return fScene->GetScene().GetSelectedCount(iid); }
  MCResult GetSelectedItem(const MCGUID& iid, uint32 index, void** item) override {
    return fScene->GetScene().GetSelectedItem(iid, index, item);
  }

  DocumentScene& GetDocumentScene() { return *fScene; }

 protected:
  void* FindInterface(const MCGUID& riid) override;

 private:
  std::string fName;
  TMCCountedPtr<DocumentScene> fScene;
};
