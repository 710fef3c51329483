// The shader plug-in's side of the plug-in protocol: its class factory and hooks.

#include "host/sdk/PluginHooks.h"
#include "shaders/components/BumpNoise2DShader.h"
#include "shaders/components/BumpNoise3DShader.h"
#include "shaders/components/ComponentTable.h"
#include "shaders/components/FilterShader.h"
#include "shaders/components/GlobalGridShader1.h"
#include "shaders/components/GlobalGridShader2.h"
#include "shaders/components/GlobalGridShader3.h"
#include "shaders/components/GlobalGridShader4.h"
#include "shaders/components/GlobalRoofShader1.h"
#include "shaders/components/GlobalTilingShader1.h"
#include "shaders/components/GlobalTilingShader2.h"
#include "shaders/components/GlobalTilingShader3.h"
#include "shaders/components/GlobalTilingShader4.h"
#include "shaders/components/Gradient2DShader.h"
#include "shaders/components/Gradient3DShader.h"
#include "shaders/components/GlobalWeaveShader1.h"
#include "shaders/components/GridShader1.h"
#include "shaders/components/GridShader2.h"
#include "shaders/components/GridShader3.h"
#include "shaders/components/GridShader4.h"
#include "shaders/components/PerturbationShader.h"
#include "shaders/components/RandomLines2DShader.h"
#include "shaders/components/RandomLines3DShader.h"
#include "shaders/components/RoofShader1.h"
#include "shaders/components/ShaderClassIds.h"
#include "shaders/components/TParamChooserPart1.h"
#include "shaders/components/TParamChooserPart2.h"
#include "shaders/components/TParamChooserPart3.h"
#include "shaders/components/TParamChooserPart4.h"
#include "shaders/components/TilingShader1.h"
#include "shaders/components/TilingShader2.h"
#include "shaders/components/TilingShader3.h"
#include "shaders/components/TilingShader4.h"
#include "shaders/components/WeaveShader1.h"

namespace {

// The unknown the support library aggregates is the shader's data-exchanger base.
template <class Shader>
TBasicUnknown* MakeShader() {
  // A fresh object is made for each request and nothing here keeps a pointer to it. The class must
  // be default-constructible, since the table's functions take no arguments.
  Shader* made = new Shader();
  // ShaderBase has two bases, and TBasicDataExchanger is the second, so the cast may change the
  // address. It must be done here, while the concrete type is still known; a raw reinterpretation
  // of the pointer could hand out the wrong subobject.
  return made ? static_cast<TBasicDataExchanger*>(made) : nullptr;
}

// A chooser's unknown is its part base.
template <class Chooser>
TBasicUnknown* MakeChooser() {
  Chooser* made = new Chooser();
  // Naming TBasicPart fixes the path to TBasicUnknown, and it makes the compiler refuse a class
  // that is no part, such as a shader entered with MakeChooser by mistake.
  return made ? static_cast<TBasicPart*>(made) : nullptr;
}

// A row holds an id and the address of a function, so filling the table constructs no component.
// To add one, give it an id in ShaderClassIds.h, include its header above and add a row with
// MakeShader or MakeChooser, according to its base. Keep the rows in step with the id list. For
// example, CLSID_RoofShader1 stands beside the RoofShader1 instance of MakeShader, which returns
// the new shader as its data-exchanger base.
constexpr ComponentTableEntry kComponents[] = {
    {CLSID_TilingShader1, MakeShader<TilingShader1>},
    {CLSID_GlobalTilingShader1, MakeShader<GlobalTilingShader1>},
    {CLSID_TilingShader2, MakeShader<TilingShader2>},
    {CLSID_GlobalTilingShader2, MakeShader<GlobalTilingShader2>},
    {CLSID_TilingShader3, MakeShader<TilingShader3>},
    {CLSID_GlobalTilingShader3, MakeShader<GlobalTilingShader3>},
    {CLSID_TilingShader4, MakeShader<TilingShader4>},
    {CLSID_GlobalTilingShader4, MakeShader<GlobalTilingShader4>},
    {CLSID_RoofShader1, MakeShader<RoofShader1>},
    {CLSID_GlobalRoofShader1, MakeShader<GlobalRoofShader1>},
    {CLSID_BumpNoise2DShader, MakeShader<BumpNoise2DShader>},
    {CLSID_BumpNoise3DShader, MakeShader<BumpNoise3DShader>},
    {CLSID_FilterShader, MakeShader<FilterShader>},
    {CLSID_PerturbationShader, MakeShader<PerturbationShader>},
    {CLSID_Gradient2DShader, MakeShader<Gradient2DShader>},
    {CLSID_Gradient3DShader, MakeShader<Gradient3DShader>},
    {CLSID_TParamChooserPart1, MakeChooser<TParamChooserPart1>},
    {CLSID_TParamChooserPart2, MakeChooser<TParamChooserPart2>},
    {CLSID_TParamChooserPart3, MakeChooser<TParamChooserPart3>},
    {CLSID_GridShader1, MakeShader<GridShader1>},
    {CLSID_GlobalGridShader1, MakeShader<GlobalGridShader1>},
    {CLSID_GridShader2, MakeShader<GridShader2>},
    {CLSID_GlobalGridShader2, MakeShader<GlobalGridShader2>},
    {CLSID_GridShader3, MakeShader<GridShader3>},
    {CLSID_GlobalGridShader3, MakeShader<GlobalGridShader3>},
    {CLSID_GridShader4, MakeShader<GridShader4>},
    {CLSID_GlobalGridShader4, MakeShader<GlobalGridShader4>},
    {CLSID_WeaveShader1, MakeShader<WeaveShader1>},
    {CLSID_GlobalWeaveShader1, MakeShader<GlobalWeaveShader1>},
    {CLSID_RandomLines2DShader, MakeShader<RandomLines2DShader>},
    {CLSID_RandomLines3DShader, MakeShader<RandomLines3DShader>},
    {CLSID_TParamChooserPart4, MakeChooser<TParamChooserPart4>},
};

}  // namespace

// Nothing needs setting up, as the table is constant, so the host's unknown is ignored.
void Extension3DInit(IMCUnknown*) {}

// Nothing is acquired at start-up, so there is nothing to release.
void Extension3DCleanup() {}

TBasicUnknown* MakeCOMObject(const MCGUID& classId) {
  // The row count is derived from the array's size, so an added row is counted without another
  // edit.
  return MakeFromTable(kComponents, static_cast<int>(sizeof(kComponents) / sizeof(kComponents[0])), classId);
}
