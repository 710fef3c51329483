/*
 * Checks how the host's document, scene objects and clipboard look through their interfaces. A
 * rename made on the document's scene travels through a change channel to its listeners, while
 * selections and plug-in components are reached by asking one object for another interface. The
 * listeners and clippings here live on the stack, so their reference counting never deletes them.
 * Services and documents come from new and are adopted by counted pointers.
 */
#include "runtime/HostDocument.h"

#include <gtest/gtest.h>

#include "runtime/ClipboardService.h"

namespace {

// Keeps the last code and object posted to it. The fixed count of 1 means a channel may add and
// release references without destroying this stack object. The object pointer holds no reference
// and serves only for comparing identity.
class RecordingListener final : public IChangeListener {
 public:
  MCResult QueryInterface(const MCGUID&, void**) override { return MC_E_NOINTERFACE; }
  uint32 AddRef() override { return 1; }
  uint32 Release() override { return 1; }
  MCResult DataChanged(IChangeChannel*, uint32 code, IMCUnknown* object) override {
    fCode = code;
    fObject = object;
    return MC_S_OK;
  }
  uint32 fCode = 0;
  IMCUnknown* fObject = nullptr;
};

TEST(HostDocumentTest, ARenamePostsTheObjectOnTheScenesChannelAndTheTimeChannelIsItsOwn) {
  HostCallLog log;
  TMCCountedPtr<ChangeService> changes;
  changes.Adopt(new ChangeService(log));
  TMCCountedPtr<HostDocument> document;
  document.Adopt(new HostDocument(*changes, "house"));
  TMCCountedPtr<I3DShScene> scene;
  ASSERT_EQ(document->GetScene(&scene), MC_S_OK);
  TMCCountedPtr<I3DShSceneChannels> channels;
  ASSERT_EQ(scene->QueryInterface(IID_I3DShSceneChannels, channels.AsSlot()), MC_S_OK);
  TMCCountedPtr<IChangeChannel> sceneChannel, timeChannel;
  channels->GetSceneChannel(&sceneChannel);
  channels->GetTimeChannel(&timeChannel);
  // The channels must be separate objects; otherwise the rename would reach both listeners and the
  // check on onTime would fail.
  EXPECT_NE(sceneChannel.get(), timeChannel.get());
  RecordingListener onScene, onTime;
  sceneChannel->AddListener(&onScene);
  timeChannel->AddListener(&onTime);
  TMCCountedPtr<SceneObject> object = SceneObject::Make("Town House", TBBox3D(), SceneObject::EKind::kExternalPrimitive);
  document->GetDocumentScene().GetScene().AddMasterObject(object);
  document->GetDocumentScene().RenameObject(object, "Villa");
  EXPECT_EQ(onScene.fCode, kSceneObjectRenamed);
  // The expected address is the IMCUnknown reached through I3DShObject. Going through another base
  // of the object could give a different address for the same object.
  EXPECT_EQ(onScene.fObject, static_cast<IMCUnknown*>(static_cast<I3DShObject*>(object.get())));
  // Still the initial 0, so nothing was posted on the time channel.
  EXPECT_EQ(onTime.fCode, 0u);
  TMCCountedPtr<I3DShObject> found;
  TMCString31 name;
  name = "Villa";
  EXPECT_EQ(scene->GetMasterObjectByName(name, &found), MC_S_OK);
  // The listeners are destroyed before the document and the change service, which were declared
  // earlier, so they must be taken off the channels first.
  sceneChannel->RemoveListener(&onScene);
  timeChannel->RemoveListener(&onTime);
}

TEST(HostDocumentTest, TheDocumentIsItsOwnResponderAndSceneDocument) {
  HostCallLog log;
  TMCCountedPtr<ChangeService> changes;
  changes.Adopt(new ChangeService(log));
  TMCCountedPtr<HostDocument> document;
  document.Adopt(new HostDocument(*changes, "house"));
  TMCCountedPtr<IMFResponder> responder;
  TMCCountedPtr<I3DShSceneDocument> sceneDocument;
  EXPECT_EQ(document->QueryInterface(IID_IMFResponder, responder.AsSlot()), MC_S_OK);
  EXPECT_EQ(document->QueryInterface(IID_I3DShSceneDocument, sceneDocument.AsSlot()), MC_S_OK);
  // Its selection is its scene's.
  TMCCountedPtr<I3DShSceneSelection> selection;
  ASSERT_EQ(sceneDocument->QueryInterface(IID_I3DShSceneSelection, selection.AsSlot()), MC_S_OK);
  TMCCountedPtr<SceneObject> object = SceneObject::Make("Shed", TBBox3D());
  // Selects through the document's own scene and then reads through the interface obtained above,
  // which shows that both work on one selection.
  document->GetDocumentScene().GetScene().Select(static_cast<I3DShObject*>(object.get()));
  EXPECT_EQ(selection->GetSelectedCount(IID_I3DShObject), 1u);
  TMCCountedPtr<I3DShObject> selected;
  EXPECT_EQ(selection->GetSelectedItem(IID_I3DShObject, 0, selected.AsSlot()), MC_S_OK);
  EXPECT_EQ(selected.get(), static_cast<I3DShObject*>(object.get()));
}

// A clipping whose reference count can be read. It starts at 1 for the test's own hold and is
// never deleted at zero, so it can live on the stack.
class TypedClipping final : public IMFClipping {
 public:
  explicit TypedClipping(uint32 type) : fType(type) {}
  MCResult QueryInterface(const MCGUID&, void**) override { return MC_E_NOINTERFACE; }
  uint32 AddRef() override { return ++fCount; }
  uint32 Release() override { return --fCount; }
  uint32 GetType() override { return fType; }
  void* GetData() override { return nullptr; }
  uint32 GetSize() override { return 0; }
  uint32 GetFlattenedType() override { return 0x2a2a2a2a; }
  MCResult Flatten() override { return MC_S_OK; }
  uint32 fCount = 1;

 private:
  uint32 fType;
};

TEST(ClipboardServiceTest, HoldsOneClippingAndGivesItOnlyForItsType) {
  HostCallLog log;
  TMCCountedPtr<ClipboardService> clipboard;
  clipboard.Adopt(new ClipboardService(log));
  TypedClipping first(0x4275696c), second(0x4275696c);  // "Buil"
  clipboard->PutClipping(&first);
  clipboard->PutClipping(&second);
  // Putting it raised the count from 1 to 2, and replacing it brought it back to 1.
  EXPECT_EQ(first.fCount, 1u);  // let go when replaced
  TMCCountedPtr<IMFClipping> got;
  EXPECT_EQ(clipboard->GetClipping(&got, 0x4275696c), MC_S_OK);
  EXPECT_EQ(got.get(), &second);
  // Another type is no error but MC_S_FALSE, and the slot is emptied although it held the second
  // clipping from the call before.
  EXPECT_EQ(clipboard->GetClipping(&got, 0x54455854), MC_S_FALSE);
  EXPECT_EQ(got.get(), nullptr);
  clipboard->Clear();
  // The second clipping's count went to 2 when put and 3 when fetched; emptying got took it to 2,
  // and Clear leaves the test's own 1.
  EXPECT_EQ(second.fCount, 1u);
}

}  // namespace

namespace {

TEST(SceneObjectPrimitiveTest, AnExternalPrimitiveHandsOutThePluginsComponentAndAPlainObjectDoesNot) {
  TMCCountedPtr<SceneObject> external = SceneObject::Make("Town House", TBBox3D(), SceneObject::EKind::kExternalPrimitive);
  TMCCountedPtr<SceneObject> plain = SceneObject::Make("Chair", TBBox3D());
  TMCCountedPtr<I3DShPrimitive> primitive;
  EXPECT_EQ(plain->QueryInterface(IID_I3DShPrimitive, primitive.AsSlot()), MC_E_NOINTERFACE);
  ASSERT_EQ(external->QueryInterface(IID_I3DShPrimitive, primitive.AsSlot()), MC_S_OK);
  // From the primitive to the plug-in's component, as a modeler binds itself.
  TMCCountedPtr<I3DShExternalPrimitive> asExternal;
  ASSERT_EQ(primitive->QueryInterface(IID_I3DShExternalPrimitive, asExternal.AsSlot()), MC_S_OK);
  TMCCountedPtr<IMCUnknown> extension;
  // Without an extension the call answers MC_S_FALSE with a null slot, so a caller that only tests
  // for failure would still have to check the pointer.
  EXPECT_EQ(asExternal->GetExtension(&extension), MC_S_FALSE);
  EXPECT_EQ(extension.get(), nullptr);
  TMCCountedPtr<SceneObject> component = SceneObject::Make("stand-in", TBBox3D());
  // Any object with an IMCUnknown will do as the component; here another scene object plays the
  // part. The cast picks which base supplies that unknown, and the check below uses the same path.
  external->SetExtension(static_cast<I3DShObject*>(component.get()));
  ASSERT_EQ(asExternal->GetExtension(&extension), MC_S_OK);
  EXPECT_EQ(extension.get(), static_cast<IMCUnknown*>(static_cast<I3DShObject*>(component.get())));
  // A change of the primitive is a change of the object.
  const int before = external->GetChangeCount();
  primitive->PrimitiveChanged();
  EXPECT_EQ(external->GetChangeCount(), before + 1);
  TMCCountedPtr<I3DShObject> object;
  // The way back: the primitive also leads to its scene object.
  EXPECT_EQ(primitive->QueryInterface(IID_I3DShObject, object.AsSlot()), MC_S_OK);
}

}  // namespace
