#pragma once
// The roof-tile shader: overlapping shingles ("Opt1"), interlocking L tiles ("Opt2"),
// shifted rows with wavy edges and ridges ("Opt3"), roll tiles ("Opt4"), arched
// pantiles ("Opt5") and slates split at random points ("Opt6"). The mortar shows where
// the relief is 0, the tinted tile (at per-tile texture coordinates) from the full
// depth on, and a blend of both on the bevels. The mapping leaves the slate piece and
// the tile centre in the object for the samples and the tint of the same point.

#include "shaders/components/PMapRoofShader1.h"
#include "shaders/components/ShaderBase.h"
#include "shaders/components/TThreeShaders.h"
#include "shaders/engines/TNoiseBase.h"
#include "shaders/engines/TSuperSamplingBase.h"

// The most ridges per tile of "Opt3": a larger period is drawn as this one, so that one
// sample never costs more than this many ridge terms.
constexpr int32 kMaxRoofPeriod = 256;

class RoofShader1 : public ShaderBase, public TSuperSamplingBase {
 public:
  RoofShader1();

  // Every field but the seed; false for another class.
  bool IsEqualTo(I3DExShader* other) override;
  MCResult GetShadingFlags(ShadingFlags& flags) override;
  bool WantsTransform() override;
  uint32 GetImplementedOutput() override;
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;
  // "SEED" stores a new seed and prepares again at the next call.
  MCResult HandleEvent(int32 message, IMFResponder* source, void* data) override;

  void* GetExtensionDataBuffer() override;
  int32 GetParamsBufferSize() override;
  MCResult ExtensionDataChanged() override;

  // The relief in [0, D] at local coordinates; 0 for an unknown type, where the slate
  // search found no tile, and where it would be NaN.
  float ComputeOneSample(float u, float v, float width) override;
  // The tile under a UV point: local coordinates, indices and, with a tint, the tile
  // centre. An unknown type writes nothing.
  void GetLocalUVCoordinates(TVector2 uv, float& u, float& v, int32& i, int32& j);

  PMapRoofShader1& GetRecord() { return fRecord; }
  const TVector2& GetTileCenter() const { return fTileCenter; }
  float GetDepth() const { return fD; }
  float GetRowShift() const { return fShift; }
  uint8 GetSlatePiece() const { return fSlatePiece; }
  float GetSplit() const { return fSplit; }
  void PreProcess();

 protected:
  struct Location {
    float u = 0, v = 0;
    int32 i = 0, j = 0;
  };
  Location Locate(const ShadingIn& in);
  float MeanRelief(const Location& at, ShadingIn& in, float s[4]);
  ShadingIn TileCopy(const ShadingIn& in, const Location& at) const;
  void SetRidgeWeight(float weight) { fWeight = weight; }

  PMapRoofShader1 fRecord;
  uint8 fPrepared = 0;
  float fD = 0;
  float fIntensity = 0;
  TThreeShaders fSubShaders;

 private:
  enum Type { kNone, kShingles, kLTiles, kWavyRows, kRolls, kPantiles, kSlates };
  void PlaceCentre(float cu, float cv);
  float Up(float x, float x0, float x1) const;
  float Down(float x, float x0, float x1) const;
  float Edge(float v) const;
  float RowRelief(float u, float v, float ridge) const;
  float RidgeFactor(float u) const;

  Type fType = kNone;
  float fSizeU = 0, fSizeV = 0, fR = 0, fG = 0, fK = 0, fC = 0, fPitch = 0, fShift = 0;
  int32 fPeriod = 0, fCountU = 1, fCountV = 1;
  float fRP = 0, fHalfP = 0, fOnePlusHalf = 0, fOneMinusHalf = 0, fRho1 = 0, fRho2 = 0, fC1 = 0, fC2 = 0, fA5 = 0;
  float fSlopeA = 0, fSlopeB = 0;
  float fWeight = 0;
  uint8 fSlatePiece = 0;
  float fLambda1 = 1, fLambda2 = 1, fHalfLambda1 = 0.5f, fSecondCentre = 1.5f, fSplit = 1;
  uint8 fNoTile = 0;  // the L-tile search found no tile at the last point
  TVector2 fTileCenter;
  TTransform2D fPlacement;
  TNoiseBase fNoise;
};
