#pragma once
// An invisible part of a shader panel that watches the panel's "Type" popup (a child of
// its own host part) and shows only the parameter parts that the chosen option uses.
// It applies an option at the first draw, at a draw that finds a new value, and when
// the popup tells it of a change; an option already applied is not applied again.

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/IMFResponder.h"
#include "host/sdk/TBasicPart.h"

class TParamChooserPart : public TBasicPart, public IMFExResponder {
 public:
  MC_FORWARD_UNKNOWN(TBasicUnknown)

  // Binds the "Type" child of the host part (none when either is missing).
  MCResult FinishCreateFromResource() override;
  MCResult SelfDraw(IMCGraphicContext* context, const TMCRect& rect) override;
  MCResult SelfPrepareToDestroy() override;
  // A value message (5) from the "Type" part applies its value; always answers 0.
  MCResult Receive(int32 message, IMFResponder* source, void* data) override;

  // Shows and hides the parts of `option`; nothing when any of them is missing.
  virtual void SetOption(int32 option) = 0;

 protected:
  enum class Show : uint8 { kUnchanged, kShow, kHide };

  void* GetInterface(const MCGUID& riid) override;
  // The chooser's own class id, which its queries answer with the chooser itself.
  virtual const MCGUID& GetClassId() const = 0;
  // Changes parts[k] as shows[k] says, in order, once all of them are found in the host
  // part; changes nothing when one is missing.
  void ShowParts(const uint32* ids, const Show* shows, int count) const;

 private:
  void Apply(int32 option);

  TMCCountedPtr<IMFPart> fTypePart;
  int32 fLastOption = 0;
};
