#pragma once
// Woven threads: columns along V and rows along U, the one on top at each crossing
// chosen by one of eight patterns (plain, basket and twill weaves). The gaps take the
// gap (mortar) sub-shader, the visible thread the thread (tile) sub-shader with the
// per-thread tint, shaded and bumped by the thread's rounded or flat profile. A column
// thread's sub-shader sees its coordinates along the column, in a copy of the caller's
// record; the caller's record is never changed.

#include "shaders/components/PMapWeaveShader1.h"
#include "shaders/components/ShaderBase.h"
#include "shaders/components/TThreeShaders.h"
#include "shaders/engines/TSuperSamplingBase.h"

class WeaveShader1 : public ShaderBase, public TSuperSamplingBase {
 public:
  WeaveShader1();

  // Every field that changes the image, the diagonal code included; false for another
  // class.
  bool IsEqualTo(I3DExShader* other) override;
  MCResult GetShadingFlags(ShadingFlags& flags) override;
  bool WantsTransform() override;
  uint32 GetImplementedOutput() override;
  float GetValue(float& value, uint8& fullArea, ShadingIn& in) override;
  float GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) override;
  float GetVector(TVector3& vector, ShadingIn& in) override;

  void* GetExtensionDataBuffer() override;
  int32 GetParamsBufferSize() override;
  MCResult ExtensionDataChanged() override;

  // The thread profile in [0, 1] of the thread kept by the last lookup; 0 without one.
  float ComputeOneSample(float u, float v, float width) override;
  // The cell of a UV point and which of its threads shows; keeps the threads and the
  // thread centre for the samples and the tint.
  void GetLocalUVCoordinates(TVector2 uv, float& u, float& v, int32& i, int32& j);

  PMapWeaveShader1& GetRecord() { return fRecord; }
  bool HasColumn() const { return fColumn; }
  bool HasRow() const { return fRow; }
  const TVector2& GetThreadCenter() const { return fThreadCenter; }
  void PreProcess();

 protected:
  struct Look {
    float u = 0, v = 0;
    int32 i = 0, j = 0;
  };
  Look Lookup(const ShadingIn& in);
  bool HasThread() const { return fColumn || fRow; }
  // One sample under the guard, else the mean of four; NaN counts as 0.
  float Profile(const Look& at, ShadingIn& in);
  // The caller's record as the thread's sub-shader sees it: along a column the UV
  // components and the footprint vectors exchanged.
  ShadingIn ThreadCopy(const ShadingIn& in) const;
  TVector3 ReliefBump(const Look& at, ShadingIn& in);

  PMapWeaveShader1 fRecord;
  uint8 fPrepared = 0;
  TThreeShaders fSubShaders;

 private:
  // Whether the row lies on top at a crossing of the cell (X, Y).
  bool RowOnTop(float X, float Y) const;

  float fColumnWidth = 0, fRowHeight = 0, fHalfGapU = 0, fHalfGapV = 0, fBase = 0;
  // The threads present at the last lookup: a real index -1 is a thread too.
  bool fColumn = false, fRow = false;
  TVector2 fThreadCenter;
  TTransform2D fPlacement;
};
