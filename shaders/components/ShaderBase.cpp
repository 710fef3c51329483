/*
 * Gives shaders their defaults: events are declined, interface queries are answered for the shader
 * itself before going on to the data exchanger, and a seed button can supply a new random seed.
 */
#include "shaders/components/ShaderBase.h"

#include "host/interfaces/IMFResponder.h"
#include "host/interfaces/InterfaceIds.h"
#include "shaders/engines/MCRandom.h"

MCResult ShaderBase::HandleEvent(int32, IMFResponder*, void*) { return MC_S_FALSE; }

void* ShaderBase::GetInterface(const MCGUID& riid) {
  if (riid == IID_I3DExShader) return static_cast<I3DExShader*>(this);
  return TBasicDataExchanger::GetInterface(riid);
}

bool ShaderBase::TakeNewSeed(IMFResponder* source, int32& seed) {
  if (!source || source->GetSourceID() != MakeFourCC("SEED")) return false;
  seed = MCRandom();
  return true;
}
