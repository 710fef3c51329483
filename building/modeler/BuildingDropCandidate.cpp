/*
 * Answers the query for the candidate's own class id and hands out the tool id it carries.
 */
#include "building/modeler/BuildingDropCandidate.h"

#include <cstring>

#include "building/primitive/BuildingClassIds.h"

BuildingDropCandidate* BuildingDropCandidate::FromUnknown(IMCUnknown* unknown) {
  return static_cast<BuildingDropCandidate*>(static_cast<TBasicUnknown*>(unknown));
}

void* BuildingDropCandidate::GetInterface(const MCGUID& riid) {
  if (riid == CLSID_BuildingDropCandidate) return static_cast<IMCUnknown*>(static_cast<TBasicUnknown*>(this));
  return TBasicDropCandidate::GetInterface(riid);
}

MCResult BuildingDropCandidate::GetData(uint32, uint32, void* data) {
  if (!data) return MC_E_INVALIDARG;
  // A byte copy puts no alignment demand on `data`, which must have room for the whole id.
  std::memcpy(data, &fToolId, sizeof fToolId);
  return MC_S_OK;
}
