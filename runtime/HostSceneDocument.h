/*
 * Creates its scene along with the document and keeps a reference to it, giving it out as a
 * counted interface or as a plain reference.
 */
#pragma once
// An open scene document of the headless host: it holds one scene.

#include "host/interfaces/I3DShSceneDocument.h"
#include "runtime/HostObject.h"
#include "runtime/Scene.h"

class HostSceneDocument final : public THostObject<I3DShSceneDocument> {
 public:
  static TMCCountedPtr<HostSceneDocument> Make() {
    TMCCountedPtr<HostSceneDocument> document;
    document.Adopt(new HostSceneDocument());
    return document;
  }

  MCResult GetScene(I3DShScene** scene) override {
    FillCountedSlot(reinterpret_cast<void**>(scene), static_cast<I3DShScene*>(fScene.get()));
    return MC_S_OK;
  }

  // Adds no reference, so the result must not outlive the document unless the caller counts the
  // scene itself.
  Scene& GetSceneObject() { return *fScene; }

 private:
  HostSceneDocument() : THostObject(IID_I3DShSceneDocument), fScene(Scene::Make()) {}

  TMCCountedPtr<Scene> fScene;
};
