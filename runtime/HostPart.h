#pragma once
// A part of the headless host's user interface, built from a bundle's part resource: its
// id, kind, typed value, popup options, shown and enabled state, bounds, children and
// cursor. A window part also answers IMFWindow, a dialog IMFWindow and IMFDialogPart.
// Lookups by id search the subtree of the part asked, depth first. A part is the
// responder of its own messages: a value set with notify goes up the tree as message 5
// to the extensions that answer IMFExResponder.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IMFListPart.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/IMFTextPopupPart.h"
#include "host/interfaces/IMFResponder.h"
#include "host/interfaces/IMFWindow.h"
#include "runtime/HostCallLog.h"
#include "runtime/HostUnknown.h"
#include "runtime/PartTemplate.h"

class FileFormatService;
class ResourceFile;

// A scripted answer to a dialog: confirm or cancel, after setting parts to texts.
struct DialogAnswer {
  int32 fDialogId = 0;
  bool fConfirm = false;
  std::vector<std::pair<uint32, std::string>> fValues;
};

// What the parts built for one bundle share: the host's call log and queued dialog
// answers, the resource file they came from, the importers the working box reads its
// pictures with and the maker of their extensions. Every
// part holds it, so it lives as long as the last of them.
struct PartContext {
  using ExtensionMaker = std::function<MCResult(const std::string& className, IMCUnknown** made)>;

  PartContext(HostCallLog& log, std::deque<DialogAnswer>& answers) : fLog(log), fDialogAnswers(answers) {}
  HostCallLog& fLog;
  std::deque<DialogAnswer>& fDialogAnswers;
  const ResourceFile* fResources = nullptr;
  const FileFormatService* fFileFormats = nullptr;
  ExtensionMaker fMakeExtension;
};
using PartContextPtr = std::shared_ptr<PartContext>;

// A popup part also answers IMFTextPopupPart (its options are its items), a list part
// IMFListPart (its options are its rows).
class HostPart : public HostUnknown,
                 public IMFPart,
                 public IMFWindow,
                 public IMFDialogPart,
                 public IMFResponder,
                 public IMFTextPopupPart,
                 public IMFListPart {
 public:
  // The tree of `part`; `resourceId` names the dialog for its scripted answers. Panes and
  // the editor host part are made as their own kinds.
  static TMCCountedPtr<HostPart> Build(const PartTemplate& part, const PartContextPtr& context, int32 resourceId);
  // A bare part of a host class ("TMFFramePart").
  static TMCCountedPtr<HostPart> MakeFrame(const PartContextPtr& context);

  HOST_UNKNOWN_FORWARD

  uint32 GetIMFPartID() override { return fId; }
  MCResult SetIMFPartID(uint32 id) override;
  IMFPart* FindChildNoAddRef(uint32 id) override;
  MCResult FindChildPart(IMFPart** part, uint32 id) override;
  uint32 GetChildCount() override { return static_cast<uint32>(fChildren.size()); }
  IMFPart* GetChildNoAddRef(uint32 index) override;
  MCResult AddChild(IMFPart* child) override;
  MCResult RemoveFromParent() override;
  MCResult GetPartValue(void* value, uint32 type) override;
  MCResult SetPartValue(const void* value, uint32 type, uint8 notify, uint8 redraw) override;
  MCResult ShowPart(uint8 show, uint8 redraw) override;
  uint8 IsShown() override { return fShown; }
  MCResult EnablePart(uint8 enable, uint8 redraw) override;
  uint8 IsEnabled() override { return fEnabled; }
  MCResult GetBounds(TMCRect& bounds) override;
  MCResult SetBounds(const TMCRect& bounds, uint8 redraw) override;
  MCResult Redraw() override;
  MCResult SetCursor(uint32 cursorId) override;
  uint32 GetCursor() override { return fCursor; }
  MCResult SetResponder(IMFResponder* responder) override;
  uint32 HostMouseDown(const TMCPoint& point, const TMCPlatformEvent& event) override;
  MCResult GetExtension(IMCUnknown** extension) override;

  uint32 GetSourceID() override { return fId; }

  MCResult Prepare() override;
  MCResult Show(uint8 show, uint8 select) override;
  MCResult SetTitle(const TMCString& title) override;
  MCResult GetTitle(TMCString& title) override;
  MCResult Close() override;
  uint8 RunModal() override;

  MCResult RemoveAll() override;
  MCResult AppendMenuItem(const TMCString& text) override;
  MCResult InsertMenuItem(int32 index, const TMCString& text) override;
  MCResult RemoveMenuItem(int32 index) override;
  MCResult AppendSeparator() override;
  MCResult EnableMenuItem(int32 index, uint8 enable) override;
  MCResult SetItemActionNumber(int32 index, int32 command) override;
  MCResult SetCurrentItem(int32 index, uint8 redraw) override;
  int32 GetItemCount() override { return static_cast<int32>(fOptions.size()); }
  int32 GetCurrentItem() override;
  MCResult GetItemText(int32 index, TMCString& text) override;
  int32 GetItemActionNumber(int32 index) override;
  uint8 IsItemEnabled(int32 index) override;
  uint8 IsSeparator(int32 index) override;

  MCResult DeleteAllRows() override { return RemoveAll(); }
  MCResult InsertRows(int32 row, int32 count) override;
  MCResult SetCurrentRow(int32 row) override { return SetCurrentItem(row, 0); }
  int32 GetCurrentRow() override { return GetCurrentItem(); }
  int32 GetRowCount() override { return GetItemCount(); }

  const std::string& GetKind() const { return fKind; }
  uint32 GetValueType() const { return fValueType; }
  // Whether the popup's items carry four-character option codes ("Opt1" ...).
  bool HasOptionCodes() const { return !fOptionCodes.empty(); }
  // Whether `code` is the option code of one of the popup's items.
  bool IsOptionCode(uint32 code) const;
  const std::string& GetTitleText() const { return fTitle; }
  // The record field the part edits in a shader panel, or empty.
  const std::string& GetField() const { return fField; }
  HostPart* GetParent() const { return fParent; }
  HostPart* FindPart(uint32 id);
  int GetRedrawCount() const { return fRedraws; }
  bool IsClosed() const { return fClosed; }
  // Sets the part's value from a person's text: a number, a popup option's text or its
  // index, true/false or 1/0 for a check. False when the text does not fit the part.
  bool SetFromText(const std::string& text);
  // A person presses the part (a button): message 5 from it goes up the tree.
  void Click() { NotifyValueChanged(); }
  // Tells the extension what it extends; the host does so once the tree is built.
  virtual void AttachExtension();
  // The tree goes away: each extension is told to let go of the host's objects
  // (SelfPrepareToDestroy) and is released, so no reference cycle outlives the window.
  virtual void PrepareToDestroy();

 protected:
  HostPart(const PartTemplate& part, const PartContextPtr& context, int32 resourceId);
  ~HostPart() override;
  void* FindInterface(const MCGUID& riid) override;
  PartContext& GetContext() { return *fContext; }
  IMCUnknown* GetExtensionNoAddRef() const { return fExtension.get(); }

 private:
  void RecordCall(const std::string& call);
  bool IsItem(int32 index) const { return index >= 0 && index < static_cast<int32>(fOptions.size()); }
  bool IsItemList() const { return fKind == "popup" || fKind == "list"; }
  // Room for a new item at `index`: its text, enabled, command value 0, no separator.
  void InsertItem(std::size_t index, const std::string& text, bool separator);
  // Message 5 from this part, up the tree until an extension handles it.
  void NotifyValueChanged();

  PartContextPtr fContext;
  uint32 fId;
  std::string fKind;
  int32 fResourceId;
  uint32 fValueType;
  double fNumber;
  std::string fText;
  std::vector<std::string> fOptions;
  std::vector<uint32> fOptionCodes;
  // The value of a popup with option codes given a code that names none of them ("NoPt"):
  // no item is current and the popup reads the code back.
  int32 fUnmatchedCode = 0;
  // Per item of a popup (per row of a list): enabled, command value, separator.
  struct ItemState {
    bool fEnabled = true;
    int32 fCommand = 0;
    bool fSeparator = false;
  };
  std::vector<ItemState> fItems;
  std::string fField;
  uint8 fShown;
  uint8 fEnabled;
  TMCRect fBounds;
  std::string fTitle;
  uint32 fCursor = 0;
  int fRedraws = 0;
  bool fClosed = false;
  HostPart* fParent = nullptr;  // not counted: the parent holds its children
  std::vector<TMCCountedPtr<HostPart>> fChildren;
  TMCCountedPtr<IMCUnknown> fExtension;
  TMCCountedPtr<IMFResponder> fResponder;
};

// "Valu", or the number for ids that are not four printable characters.
std::string PartIdText(uint32 id);
