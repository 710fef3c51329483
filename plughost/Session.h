#pragma once
// plughost session: a person at the modeling room, replayed from a script. It opens a
// scene document in the room (the bundle's modeler when it makes one; otherwise the
// host's own four views of the scene), plays pointer, keys, tools, menus, dialog answers,
// undo and redo through the headless host, and writes what `save` asks for into the
// output folder, then "final" at the end and session.log, the host calls the bundles
// made.

#include <stdexcept>
#include <string>
#include <vector>

#include "host/interfaces/I3DExModule.h"
#include "host/interfaces/IMFExPart.h"
#include "plughost/SceneCommandSupport.h"
#include "runtime/HostDocument.h"
#include "runtime/HostModule.h"
#include "runtime/HostPane.h"
#include "runtime/SessionScript.h"

// A line that parsed but cannot be carried out (no document open, a file that cannot be
// read or written, a point outside the pane).
class SessionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Session {
 public:
  static constexpr int kPaneCount = 4;

  Session(HostEnvironment& environment, const LoadedBundles& bundles, CommandWarnings& warnings, std::string outputFolder);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Throws SessionError.
  void Perform(const ScriptLine& line);
  // Saves "final" when a document is open, writes session.log and closes.
  void Finish();

 private:
  void Open(const std::string& scene, const std::string& object);
  // Binds the modeler made at open to the object: Initialize with a group, then with the
  // primitive, Hydrate, Activate.
  void OpenModeler(IMCUnknown* primitive);
  void BuildHostWindow();
  void FindPanes(HostPart& window);
  void FrameViews();
  // The primitive as a master object of the document's scene with one instance.
  SceneObject* AddToScene(const SceneDocument::Primitive& primitive);
  // Parts built from the modeler bundle's resources, extended by its components.
  PartContextPtr BundleParts();
  // The modeling room: the modeler, its window and panes, the kept actions and the
  // clipboard. The document stays in the scene room.
  void CloseRoom();
  // The room, the scene room's panel and the document.
  void Close();
  void Save(const std::string& stem);
  void SetView(const ScriptLine& line);
  TMCPoint PixelOf(const ScriptPoint& point);
  void Press(const TMCPoint& pixel, const ScriptLine& line);
  void MoveTo(const TMCPoint& pixel);
  // Logs where the modeler's open wall chain ends, when one is open.
  void RecordChainEnd();
  void Release(const TMCPoint& pixel);
  void Key(int32 code);
  // offset, scale and rotate: the modeler's typed position edits, as its properties panel makes them.
  void EditPosition(const ScriptLine& line);
  IMFExPart* PaneExtension(int pane);
  // The properties panel (SessionPanel.cpp): `panel` lists it into the log and standard
  // output, `set` and `choose` edit one of its parts as a person would.
  void ListPanel();
  void SetPanelPart(const ScriptLine& line);
  void ChoosePanelItem(const ScriptLine& line);
  HostPart& RequirePanelPart(const std::string& id);
  // drop TOOL POINT (SessionDrop.cpp): the tool dragged from the toolbar and released
  // over the current pane at `pixel`.
  void Drop(int32 tool, const TMCPoint& pixel);
  // assemble [OBJECT] STEP (SessionSceneRoom.cpp): in the scene room, the level panel on
  // the selected building (the opened object, or OBJECT), one step, then the record's
  // render-all byte and rendered level printed.
  void Assemble(const std::string& step, const std::string& object);
  // The scene room's object of that name, added to the scene from the document when it
  // is not there yet.
  SceneObject* SceneObjectNamed(const std::string& name);
  void CloseScenePanel();
  void RequireDocument(const char* what) const;

  HostEnvironment& fEnvironment;
  const LoadedBundles& fBundles;
  CommandWarnings& fWarnings;
  std::string fOutputFolder;
  Bundle* fModelerBundle = nullptr;
  SceneDocument fDocument;
  std::string fScenePath;
  TMCCountedPtr<HostDocument> fHostDocument;
  TMCCountedPtr<SceneObject> fObject;
  TMCCountedPtr<HostModule> fHostModule;
  TMCCountedPtr<I3DExModule> fModeler;
  TMCCountedPtr<HostPart> fWindow;
  TMCCountedPtr<IMFExPart> fExtensions[kPaneCount];
  HostPane* fPanes[kPaneCount] = {};
  int fCurrentPane = 0;
  // The scene room's level panel, built at its first step.
  TMCCountedPtr<HostPart> fScenePanel;
};
