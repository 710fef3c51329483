/*
 * Shades the gap where no thread lies, and otherwise the thread with the profile's bump added to
 * its normal.
 */
#include "shaders/components/GlobalWeaveShader1.h"

#include "shaders/components/BlackMortar.h"

GlobalWeaveShader1::GlobalWeaveShader1() { MakeBlackMortar(fRecord.fGap); }

uint32 GlobalWeaveShader1::GetImplementedOutput() { return kShaderOutputFullShading; }

MCResult GlobalWeaveShader1::DoShade(ShadingOut& out, ShadingIn& in) {
  // Comes first: HasThread and GetThreadCenter take no point of their own.
  const Look at = Lookup(in);
  if (!HasThread()) {
    fSubShaders.DoMortarShade(out, in);
    return MC_S_OK;
  }
  ShadingIn copy = ThreadCopy(in);
  fSubShaders.DoTileShade(out, copy, GetThreadCenter());
  out.fNormal = out.fNormal + ReliefBump(at, copy);
  return MC_S_OK;
}
