#pragma once
// The host's module object of one modeler: the document it edits, its window (built from
// the bundle's window resource), its 272-byte-or-other preferences buffer, sized by what
// the module asks for and filled with the host's defaults, and whether its room is the
// active one. It is the module's preferences channel: an edit of the preferences posts
// on it.

#include <string>
#include <vector>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DShModule.h"
#include "host/interfaces/IChangeChannel.h"
#include "host/interfaces/IMFDocument.h"
#include "runtime/ChangeService.h"
#include "runtime/HostPart.h"
#include "runtime/HostUnknown.h"

// One field of the preferences record: its name, byte offset, type ('f' float, 'i' int32,
// 's' int16, 'b' byte) and the host's default.
struct PreferenceField {
  const char* fName;
  uint32 fOffset;
  char fType;
  double fDefault;
};
// The modeler's preferences record, every field the host knows, in offset order.
const std::vector<PreferenceField>& ModelerPreferenceFields();
constexpr uint32 kModelerPrefsSize = 272;

class HostModule final : public HostUnknown, public I3DShModule, public IChangeChannel {
 public:
  HostModule(ChangeService& changes, PartContextPtr parts, IMFDocument* document, uint32 prefsSize);
  ~HostModule() override;

  HOST_UNKNOWN_FORWARD

  MCResult GetDocument(IMFDocument** document) override;
  MCResult CreateWindowFromResource(IMFPart** window, int32 id) override;
  void* GetPrefsBuffer() override { return fPrefs.empty() ? nullptr : fPrefs.data(); }
  uint32 GetPrefsBufferSize() override { return static_cast<uint32>(fPrefs.size()); }
  // The session has one room, the active one unless a test says otherwise.
  uint8 IsRoomActive() override { return fRoomActive; }
  void SetRoomActive(uint8 active) { fRoomActive = active ? 1 : 0; }

  MCResult AddListener(IChangeListener* listener) override;
  MCResult RemoveListener(IChangeListener* listener) override;

  // Sets a field by its name from the person's text and posts on the module's channel.
  // False, nothing changed, for an unknown name, a text that is no number of the field's
  // type, or a record too small for the field.
  bool SetPreference(const std::string& name, const std::string& value, std::string& error);
  // The windows this module made, in order.
  const std::vector<TMCCountedPtr<HostPart>>& GetWindows() const { return fWindows; }
  std::size_t GetListenerCount() const { return fListeners.GetCount(); }

 protected:
  void* FindInterface(const MCGUID& riid) override;

 private:
  ChangeService& fChanges;
  PartContextPtr fParts;
  TMCCountedPtr<IMFDocument> fDocument;
  std::vector<uint8> fPrefs;
  ListenerList fListeners;
  std::vector<TMCCountedPtr<HostPart>> fWindows;
  uint8 fRoomActive = 1;
};
