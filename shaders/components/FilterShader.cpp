/*
 * Runs one input shader's results through grey-scale levels and derives a bump vector from
 * levelled samples of its value. Preparation has two stages: the input's interface, flags and
 * sample space are worked out once per record change, while the levels are redone whenever
 * fPrepared is cleared. The shading calls prepare on demand, so a record change only has to clear
 * flags. GetVector copies the caller's record into fWorking, and the ComputeOne callbacks move
 * just the sample point in it, so overlapping GetVector calls on one instance would overwrite each
 * other's state.
 */
#include "shaders/components/FilterShader.h"

#include "host/interfaces/InterfaceIds.h"
#include "shaders/components/DefaultShadingIn.h"
#include "shaders/components/GradientValues.h"
#include "shaders/components/InputShadingFlags.h"
#include "shaders/engines/MCRandom.h"

namespace {

// The upper bound matters for cost: a round evaluates the input twice for each space in use, up to
// six times.
constexpr int kDependencyRounds = 16000;
// How many more differing pairs one space needs than each other space to be the one.
constexpr int kLead = 11;

}  // namespace

FilterShader::FilterShader() : fWorking(DefaultShadingIn()) { SetWidthSwitch(0); }

// Inputs are compared by pointer, so two separate input components with identical settings count
// as different. A null or foreign shader fails the cast and gives false.
bool FilterShader::IsEqualTo(I3DExShader* other) {
  const FilterShader* that = dynamic_cast<FilterShader*>(other);
  if (!that) return false;
  return fRecord.fInput.get() == that->fRecord.fInput.get() && SameLevels(fRecord.fLevels, that->fRecord.fLevels);
}

void* FilterShader::GetExtensionDataBuffer() { return &fRecord; }

int32 FilterShader::GetParamsBufferSize() { return sizeof(PMapFilterShader); }

// Both stages are dropped because the new record may hold another input; the next shading call
// queries it again.
MCResult FilterShader::ExtensionDataChanged() {
  fPrepared = 0;
  fInputPrepared = false;
  return MC_S_OK;
}

MCResult FilterShader::InitComponent() {
  // The levels only: the filtered input stays.
  fRecord.fLevels.Init();
  // fInputPrepared is left alone, so the dependency test is not repeated for a reset of the
  // levels.
  fPrepared = 0;
  return MC_S_OK;
}

MCResult FilterShader::GetShadingFlags(ShadingFlags& flags) {
  if (!fPrepared) PreProcess();
  InputShadingFlags(fInput, flags);
  return MC_S_OK;
}

uint32 FilterShader::GetImplementedOutput() {
  if (!fPrepared) PreProcess();
  constexpr uint32 kFiltered = kShaderOutputValue | kShaderOutputColor;
  if (!fInput) return kFiltered | kShaderOutputVector;
  // The vector bit is added whatever the input offers, since the bump is built here from the
  // input's value and not from its vector.
  return (fInput->GetImplementedOutput() & kFiltered) | kShaderOutputVector;
}

void FilterShader::ResearchMinMax() { ResearchMinMaxImp(fRecord.fLevels); }

void FilterShader::PrepareInput() {
  // Cleared first so that no needs of a former input survive when there is none now.
  fInputFlags = ShadingFlags();
  if (fRecord.fInput) {
    fRecord.fInput->QueryInterface(IID_I3DShShader, fInput.AsSlot());
  } else {
    fInput = nullptr;
  }
  if (fInput) fInput->GetShadingFlags(fInputFlags);
  fUsesUV = fInputFlags.fNeeds[ShadingFlags::kUV] != 0;
  fUsesLocal = fInputFlags.fNeeds[ShadingFlags::kLocalPoint] != 0;
  fUsesGlobal = fInputFlags.fNeeds[ShadingFlags::kGlobalPoint] != 0;
  // The bools add up as 0 or 1. With a single space there is nothing to choose, and the costly
  // test is skipped.
  if (fInput && fUsesUV + fUsesLocal + fUsesGlobal >= 2) RunDependencyTest();
  fInputPrepared = true;
}

void FilterShader::PreProcess() {
  if (!fInputPrepared) PrepareInput();
  GrayScaleBase::PreProcess(fRecord.fLevels);
  fPrepared = 1;
}

float FilterShader::InputValue(ShadingIn& in) const {
  float value = 0;
  uint8 fullArea = 1;
  if (fInput) fInput->GetValue(value, fullArea, in);
  return value;
}

// Counts, per space, how often moving that point alone changes the input's value, and stops at the
// first clear lead. Counts of 12 for UV, 1 for local and 0 for global pick UV, as 12 - 1 reaches
// kLead; 12 and 2 would go on to another round. A space not in use stays at 0.
void FilterShader::RunDependencyTest() {
  int counts[3] = {0, 0, 0};  // UV, local point, global point
  const bool uses[3] = {fUsesUV, fUsesLocal, fUsesGlobal};
  for (int round = 0; round < kDependencyRounds; ++round) {
    float r[6];
    for (float& draw : r) draw = MCRandomCoordinate();
    ShadingIn in = DefaultShadingIn();
    SetOneSampleGuard(in, true);
    // Evaluates the input at two points, one from the draws starting at r[0] and one from those
    // starting at r[3]. The negated equality makes a NaN value count as a difference.
    const auto differs = [&](auto set) {
      set(0);
      const float a = InputValue(in);
      set(3);
      const float b = InputValue(in);
      return !(a == b);
    };
    if (uses[0]) {
      counts[0] += differs([&](int k) { in.fUV = TVector2(r[k], r[k + 1]); });
      // The point goes back to its default so that the next space is tested with this one held
      // still.
      in.fUV = TVector2();
    }
    if (uses[1]) {
      counts[1] += differs([&](int k) { in.fPointLoc = TVector3(r[k], r[k + 1], r[k + 2]) * 1234.0f; });
      in.fPointLoc = TVector3();
    }
    if (uses[2]) {
      counts[2] += differs([&](int k) { in.fPoint = TVector3(r[k], r[k + 1], r[k + 2]) * 1234.0f; });
      in.fPoint = TVector3();
    }
    // At most one space can lead both others, so the order of this loop does not affect the
    // choice.
    for (const int space : {2, 1, 0}) {
      const int first = (space + 1) % 3, second = (space + 2) % 3;
      if (counts[space] - counts[first] >= kLead && counts[space] - counts[second] >= kLead) {
        fUsesUV = space == 0;
        fUsesLocal = space == 1;
        fUsesGlobal = space == 2;
        return;
      }
    }
  }
}

float FilterShader::ComputeOneSample(float u, float v, float) {
  // Undoes the factor 100 that GetVector puts on UV: a coordinate of 0.25 is sampled as 25 and
  // reaches the input as 0.25 again.
  fWorking.fUV = TVector2(u / 100, v / 100);
  return InputValue(fWorking);
}

float FilterShader::ComputeOneGlobalSample(float x, float y, float z, float) {
  fWorking.fPoint = TVector3(x, y, z);
  return InputValue(fWorking);
}

float FilterShader::ComputeOneLocalSample(float x, float y, float z, float) {
  fWorking.fPointLoc = TVector3(x, y, z);
  return InputValue(fWorking);
}

float FilterShader::GetValue(float& value, uint8& fullArea, ShadingIn& in) {
  if (!fPrepared) PreProcess();
  if (!fInput) return 1;
  fInput->GetValue(value, fullArea, in);
  // Overrides whatever the input reported for the area.
  fullArea = 1;
  PostProcess(value, fRecord.fLevels);
  return 1;
}

float FilterShader::GetColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) {
  if (!fPrepared) PreProcess();
  if (!fInput) return 1;
  fInput->GetColor(color, fullArea, in);
  TMCColorRGB rgb{color.red, color.green, color.blue};
  float hue = 0, lightness = 0, saturation = 0;
  rgb.GetHLS(hue, lightness, saturation);
  // Only lightness passes through the levels; hue and saturation go back unchanged into SetHLS,
  // and alpha stays as the input left it.
  PostProcess(lightness, fRecord.fLevels);
  rgb.SetHLS(hue, lightness, saturation);
  color.red = rgb.red;
  color.green = rgb.green;
  color.blue = rgb.blue;
  return 1;
}

float FilterShader::GetVector(TVector3& vector, ShadingIn& in) {
  if (!fPrepared) PreProcess();
  if (!fUsesUV && !fUsesLocal && !fUsesGlobal) return 1;
  // Copied before the pass sets the guard on the caller's record: the input sees the
  // caller's guard as it was.
  fWorking = in;
  float s[4] = {0, 0, 0, 0};
  // UV wins over the local point, and the local point over the global one, when several flags are
  // set; the same order below must match it.
  if (fUsesUV) {
    SuperSampling(100 * in.fUV.x, 100 * in.fUV.y, in, s[0], s[1], s[2], s[3]);
  } else {
    const TVector3& p = fUsesLocal ? in.fPointLoc : in.fPoint;
    if (fUsesLocal)
      LocalSuperSampling(p.x, p.y, p.z, in, s[0], s[1], s[2], s[3]);
    else
      GlobalSuperSampling(p.x, p.y, p.z, in, s[0], s[1], s[2], s[3]);
  }
  // The levels are applied to each sample before the samples become a vector, so the bump follows
  // the levelled relief and not the raw value.
  for (float& sample : s) PostProcess(sample, fRecord.fLevels);
  if (fUsesUV)
    GetPerturbationVector(vector, in, s[0], s[1], s[2], s[3]);
  else if (fUsesLocal)
    GetLocalPerturbationVector(vector, in, s[0], s[1], s[2], s[3]);
  else
    GetGlobalPerturbationVector(vector, in, s[0], s[1], s[2], s[3]);
  return 1;
}
