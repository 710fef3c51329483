/*
 * Presents a document and its scene to bundles through several interfaces on each object. The
 * document owns a DocumentScene, which wraps the actual scene and adds two channels obtained from
 * the change service. Selection queries pass through to the inner scene, and renames are announced
 * on the scene channel.
 */
#include "runtime/HostDocument.h"

// The channels come from the service rather than ChangeChannel::Make, because PostMessage finds
// only channels it knows.
DocumentScene::DocumentScene(ChangeService& changes)
    : fChanges(changes), fScene(Scene::Make()), fSceneChannel(changes.NewChannel()), fTimeChannel(changes.NewChannel()) {}

void* DocumentScene::FindInterface(const MCGUID& riid) {
  // The result travels as void*, so each branch must cast to the exact interface asked for; with
  // several bases their addresses differ.
  if (riid == IID_IMCUnknown || riid == IID_I3DShScene) return static_cast<I3DShScene*>(this);
  if (riid == IID_I3DShSceneChannels) return static_cast<I3DShSceneChannels*>(this);
  return nullptr;
}

MCResult DocumentScene::GetSceneChannel(IChangeChannel** channel) {
  FillCountedSlot(reinterpret_cast<void**>(channel), static_cast<IChangeChannel*>(fSceneChannel.get()));
  return MC_S_OK;
}

MCResult DocumentScene::GetTimeChannel(IChangeChannel** channel) {
  FillCountedSlot(reinterpret_cast<void**>(channel), static_cast<IChangeChannel*>(fTimeChannel.get()));
  return MC_S_OK;
}

void DocumentScene::RenameObject(SceneObject* object, const std::string& name) {
  if (!object) return;
  object->SetNameText(name);
  // Posted after the name is set: delivery is synchronous, so listeners already read the new name.
  fChanges.PostMessage(fSceneChannel.get(), kSceneObjectRenamed, static_cast<I3DShObject*>(object));
}

HostDocument::HostDocument(ChangeService& changes, const std::string& name) : fName(name) {
  fScene.Adopt(new DocumentScene(changes));
}

void* HostDocument::FindInterface(const MCGUID& riid) {
  // IMCUnknown is always answered through the same base, so callers can compare identities by
  // pointer.
  if (riid == IID_IMCUnknown || riid == IID_IMFDocument) return static_cast<IMFDocument*>(this);
  if (riid == IID_IMFResponder) return static_cast<IMFResponder*>(this);
  if (riid == IID_I3DShSceneDocument) return static_cast<I3DShSceneDocument*>(this);
  if (riid == IID_I3DShSceneSelection) return static_cast<I3DShSceneSelection*>(this);
  return nullptr;
}

MCResult HostDocument::GetName(TMCString& name) {
  name = fName.c_str();
  return MC_S_OK;
}

MCResult HostDocument::GetScene(I3DShScene** scene) {
  FillCountedSlot(reinterpret_cast<void**>(scene), static_cast<I3DShScene*>(fScene.get()));
  return MC_S_OK;
}
