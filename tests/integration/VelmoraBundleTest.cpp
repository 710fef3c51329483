/*
 * Checks the Velmora bundle's components through their interfaces, and then its tiling shader
 * through plughost's swatch command. The in-process tests create a shader, write parameters
 * straight into the record that its IExDataExchanger hands out, and call ExtensionDataChanged
 * before they expect the new values in a shading call. Reference counts run through all of them: a
 * component still held keeps the bundle from unloading, so several tests end by checking
 * CanUnloadNow or the number of live allocations. The swatch tests run a separate process and
 * judge it by its exit code and the PNG it writes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DExShader.h"
#include "host/interfaces/IExDataExchanger.h"
#include "host/interfaces/IMFExPart.h"
#include "host/interfaces/InterfaceIds.h"
#include "integration/BundleFixture.h"
#include "runtime/ButtonResponder.h"
#include "runtime/ConstantColorShader.h"
#include "runtime/PngFile.h"
#include "runtime/SubShaderAdapter.h"

namespace {

constexpr MCGUID kTilingShader1{0xaafe9c33, 0x436257cf, 0xfd1e2db8, 0x629f87a7};

class VelmoraBundleTest : public BundleFixture {
 protected:
  void SetUp() override {
    BundleFixture::SetUp();
    fBundle = Load("Velmora");
  }
  // Destroys the bundle before the base fixture is torn down, the reverse of SetUp. Left to the
  // member's own destructor, the bundle would outlive BundleFixture::TearDown.
  void TearDown() override {
    fBundle.reset();
    BundleFixture::TearDown();
  }
  // Uses EXPECT because gtest's ASSERT macros need a function that returns void. A failed creation
  // is reported here and the pointer is still returned.
  TMCCountedPtr<I3DExShader> MakeTilingShader() {
    TMCCountedPtr<I3DExShader> shader;
    EXPECT_EQ(fBundle->CreateComponent(kTilingShader1, IID_I3DExShader, shader.AsSlot()), MC_S_OK);
    return shader;
  }
  static TMCCountedPtr<IExDataExchanger> Exchanger(I3DExShader* shader) {
    TMCCountedPtr<IExDataExchanger> exchanger;
    EXPECT_EQ(shader->QueryInterface(IID_IExDataExchanger, exchanger.AsSlot()), MC_S_OK);
    return exchanger;
  }
  // Shades one point given by its UV alone; the other inputs keep the defaults of ShadingIn.
  static TMCColorRGBA Color(I3DExShader* shader, float u, float v) {
    ShadingIn in;
    in.fUV = TVector2(u, v);
    TMCColorRGBA color;
    uint8 fullArea = 1;
    EXPECT_EQ(shader->GetColor(color, fullArea, in), 1);
    return color;
  }

  std::unique_ptr<Bundle> fBundle;
};

// A shader answers one shading call of each output it implements; a chooser part is a
// part extension that answers its own class id.
TEST_F(VelmoraBundleTest, EveryClassIdAnswersAWorkingComponent) {
  const auto& components = fBundle->GetResources().GetComponents();
  ASSERT_EQ(components.size(), 32u);
  std::set<std::string> names;
  int shaders = 0, choosers = 0;
  for (const RegisteredComponent& component : components) {
    names.insert(component.fName);
    TMCCountedPtr<IMCUnknown> made;
    ASSERT_EQ(fBundle->CreateComponent(component.fClassId, IID_IMCUnknown, made.AsSlot()), MC_S_OK) << component.fName;
    ASSERT_NE(made.get(), nullptr) << component.fName;
    TMCCountedPtr<I3DExShader> shader;
    // A component that answers the shader interface is tested as a shader and the loop moves on;
    // whatever is left must pass as a chooser part.
    if (made->QueryInterface(IID_I3DExShader, shader.AsSlot()) == MC_S_OK && shader) {
      ++shaders;
      const uint32 outputs = shader->GetImplementedOutput();
      EXPECT_NE(outputs, 0u) << component.fName;
      ShadingIn in;
      in.fUV = TVector2(0.3f, 0.7f);
      in.fNormalLoc = TVector3(0, 0, 1);
      float value = 0;
      uint8 fullArea = 0;
      TMCColorRGBA color;
      TVector3 vector;
      ShadingOut out;
      // The mask says which calls the shader implements, so only those are made, and one shader
      // may go through several of these branches.
      if (outputs & kShaderOutputValue) {
        EXPECT_EQ(shader->GetValue(value, fullArea, in), 1) << component.fName;
      }
      if (outputs & kShaderOutputColor) {
        EXPECT_EQ(shader->GetColor(color, fullArea, in), 1) << component.fName;
      }
      if (outputs & kShaderOutputVector) {
        EXPECT_EQ(shader->GetVector(vector, in), 1) << component.fName;
      }
      if (outputs & kShaderOutputFullShading) {
        EXPECT_EQ(shader->DoShade(out, in), MC_S_OK) << component.fName;
      }
      continue;
    }
    ++choosers;
    TMCCountedPtr<IMFExPart> part;
    EXPECT_EQ(made->QueryInterface(IID_IMFExPart, part.AsSlot()), MC_S_OK) << component.fName;
    // A raw slot holds a reference that nothing releases by itself. Without the Release below, the
    // bundle could not unload at the end of the test.
    void* self = nullptr;
    EXPECT_EQ(made->QueryInterface(component.fClassId, &self), MC_S_OK) << component.fName;
    EXPECT_NE(self, nullptr) << component.fName;
    if (self) static_cast<IMCUnknown*>(self)->Release();
  }
  // The set drops duplicates, so a size of 32 means that no two components share a name. The 28
  // shaders and 4 choosers add up to the same 32.
  EXPECT_EQ(names.size(), 32u);
  EXPECT_EQ(shaders, 28);
  EXPECT_EQ(choosers, 4);
  EXPECT_TRUE(fBundle->CanUnloadNow());
}

TEST_F(VelmoraBundleTest, EachCreationIsANewComponentAndPartialIdsAreRefused) {
  // Both shaders are held at once, so different addresses prove different objects, and the bundle
  // must refuse to unload meanwhile.
  TMCCountedPtr<I3DExShader> a = MakeTilingShader(), b = MakeTilingShader();
  EXPECT_NE(a.get(), b.get());
  EXPECT_FALSE(fBundle->CanUnloadNow());
  // The first id keeps only the first word of a real id and the second keeps three, so a match on
  // a leading part must not be enough.
  for (const MCGUID& partial : {MCGUID{kTilingShader1.w1, 0, 0, 0},
                                MCGUID{kTilingShader1.w1, kTilingShader1.w2, kTilingShader1.w3, 0}}) {
    void* slot = nullptr;
    EXPECT_EQ(fBundle->CreateComponent(partial, IID_IMCUnknown, &slot), MC_E_CLASSNOTAVAILABLE);
  }
}

TEST_F(VelmoraBundleTest, ShaderHandsOutItsRecordAtTheDefaults) {
  const int64_t before = fEnvironment->Memory().GetLiveAllocationCount();
  {
    TMCCountedPtr<I3DExShader> shader = MakeTilingShader();
    TMCCountedPtr<IExDataExchanger> exchanger = Exchanger(shader);
    ASSERT_EQ(exchanger->GetParamsBufferSize(), 88);
    const char* record = static_cast<const char*>(exchanger->GetExtensionDataBuffer());
    ASSERT_NE(record, nullptr);
    float scale = 0;
    uint32 layout = 0;
    int32 count = 0;
    // The fields are copied out by byte offset: scale at 0, layout at 24 and count at 28 of the 88
    // bytes. These offsets are the record's binary layout, and other tests here write to the same
    // places.
    std::memcpy(&scale, record, 4);
    std::memcpy(&layout, record + 24, 4);
    std::memcpy(&count, record + 28, 4);
    EXPECT_EQ(scale, 100);
    EXPECT_EQ(layout, MakeFourCC("Opt1"));
    EXPECT_EQ(count, 10);
    // 14 is 2 + 4 + 8, so three output bits are set.
    EXPECT_EQ(shader->GetImplementedOutput(), 14u);
    ShadingFlags flags;
    EXPECT_EQ(shader->GetShadingFlags(flags), MC_S_OK);
    EXPECT_EQ(flags.fNeeds[ShadingFlags::kUV], 1);
    EXPECT_EQ(flags.fConstantChannels, 0);
    EXPECT_FALSE(shader->IsChannelConstantInUVSpace(2));
  }
  EXPECT_EQ(fEnvironment->Memory().GetLiveAllocationCount(), before);
  EXPECT_TRUE(fBundle->CanUnloadNow());
}

TEST_F(VelmoraBundleTest, ExtensionDataChangedMakesTheNextCallPrepareOnce) {
  TMCCountedPtr<I3DExShader> shader = MakeTilingShader();
  TMCCountedPtr<IExDataExchanger> exchanger = Exchanger(shader);
  char* record = static_cast<char*>(exchanger->GetExtensionDataBuffer());
  const int32 five = 5, ten = 10;
  // (0.2, 0.3) lies inside a diamond with count 10 and on a joint with count 5.
  EXPECT_EQ(Color(shader, 0.2f, 0.3f), (TMCColorRGBA{1, 1, 1, 0}));
  // Writing to the record is not enough: the shader goes on answering from what it prepared with
  // count 10 until ExtensionDataChanged is called.
  std::memcpy(record + 28, &five, 4);
  EXPECT_EQ(Color(shader, 0.2f, 0.3f), (TMCColorRGBA{1, 1, 1, 0}));
  EXPECT_EQ(exchanger->ExtensionDataChanged(), MC_S_OK);
  EXPECT_EQ(Color(shader, 0.2f, 0.3f), (TMCColorRGBA{0, 0, 0, 0}));
  // Count 10 is put back without a notice, and the joint colour of count 5 stays. One notice
  // therefore leads to one preparation, not to a fresh look at the record on every call.
  std::memcpy(record + 28, &ten, 4);
  EXPECT_EQ(Color(shader, 0.2f, 0.3f), (TMCColorRGBA{0, 0, 0, 0}));
}

TEST_F(VelmoraBundleTest, ButtonEventsAreAnsweredAsNotHandled) {
  TMCCountedPtr<I3DExShader> shader = MakeTilingShader();
  TMCCountedPtr<IExDataExchanger> exchanger = Exchanger(shader);
  TMCCountedPtr<IMFResponder> seed, type;
  seed.Adopt(new ButtonResponder(MakeFourCC("SEED")));
  type.Adopt(new ButtonResponder(MakeFourCC("Type")));
  // A copy of the whole 88-byte record, compared at the end to show that the events changed no
  // parameter. The last event has no responder at all and must be answered in the same way.
  char before[88];
  std::memcpy(before, exchanger->GetExtensionDataBuffer(), 88);
  EXPECT_EQ(exchanger->HandleEvent(1, seed, nullptr), 1);
  EXPECT_EQ(exchanger->HandleEvent(5, type, nullptr), 1);
  EXPECT_EQ(exchanger->HandleEvent(1, nullptr, nullptr), 1);
  EXPECT_EQ(std::memcmp(before, exchanger->GetExtensionDataBuffer(), 88), 0);
}

TEST_F(VelmoraBundleTest, OneShaderServesAsAnothersSubShader) {
  TMCCountedPtr<I3DExShader> outer = MakeTilingShader(), inner = MakeTilingShader();
  TMCCountedPtr<IExDataExchanger> exchanger = Exchanger(outer);
  char* record = static_cast<char*>(exchanger->GetExtensionDataBuffer());
  // The inner shader is wrapped so that it can stand where a parameter component is expected. The
  // record stores bare pointers, the tile at 64 and the mortar at 72, which leaves 8 bytes for
  // each.
  IShParameterComponent* tile = (new SubShaderAdapter(inner))->AsParameterComponent();
  IShParameterComponent* mortar = (new ConstantColorShader(TMCColorRGBA{1, 0, 0, 1}))->AsParameterComponent();
  std::memcpy(record + 64, &tile, sizeof(tile));  // the record takes over both references
  std::memcpy(record + 72, &mortar, sizeof(mortar));
  // Without this notice the outer shader would go on with the components it had prepared before.
  exchanger->ExtensionDataChanged();
  // This point lies on a joint of the outer shader, so the red mortar answers.
  EXPECT_EQ(Color(outer, 0.3f, 0.35f), (TMCColorRGBA{1, 0, 0, 1}));
  // Inside an outer tile the inner shader answers, with its own white tiles or black joints.
  const TMCColorRGBA inside = Color(outer, 0.25f, 0.35f);
  EXPECT_TRUE(inside == (TMCColorRGBA{1, 1, 1, 0}) || inside.alpha == 0) << inside.red;
}

// The host's object that aggregates a shader: it counts for both and, when it goes,
// tells the shader to go by answering 0xffffffff.
class OuterObject final : public IMCUnknown {
 public:
  MCResult QueryInterface(const MCGUID&, void** ppvObj) override {
    FillCountedSlot<IMCUnknown>(ppvObj, nullptr);
    return MC_E_NOINTERFACE;
  }
  uint32 AddRef() override { return ++fCount; }
  // Once fDying is set the count no longer moves and the answer is the signal itself. The object
  // lives on the test's stack, so reaching zero deletes nothing.
  uint32 Release() override { return fDying ? 0xffffffffu : --fCount; }
  uint32 fCount = 1;
  bool fDying = false;
};

TEST_F(VelmoraBundleTest, AnAggregatedShaderCountsThroughItsOuterObjectAndGoesWithIt) {
  const int64_t before = fEnvironment->Memory().GetLiveAllocationCount();
  OuterObject outer;
  // A raw pointer, because the test makes the final Release itself. A counted pointer would
  // release once more after the shader is gone.
  I3DExShader* shader = nullptr;
  ASSERT_EQ(fBundle->CreateComponent(kTilingShader1, IID_I3DExShader, reinterpret_cast<void**>(&shader), &outer),
            MC_S_OK);
  EXPECT_EQ(outer.fCount, 1u);  // the creation reference is gone; the interface counts on the outer
  shader->AddRef();
  EXPECT_EQ(outer.fCount, 2u);
  // The 1 returned is the outer object's count after going from 1 to 2 and back, so the shader
  // passes both calls on.
  EXPECT_EQ(shader->Release(), 1u);
  EXPECT_EQ(Color(shader, 0.25f, 0.35f), (TMCColorRGBA{1, 1, 1, 0}));
  outer.fDying = true;
  // The shader destroys itself during this call and must not be touched afterwards. The live
  // allocation count returning to its start confirms that it went.
  EXPECT_EQ(shader->Release(), 0xffffffffu);
  EXPECT_EQ(fEnvironment->Memory().GetLiveAllocationCount(), before);
  EXPECT_TRUE(fBundle->CanUnloadNow());
}

class SwatchCommandTest : public BundleFixture {
 protected:
  // Answers plughost's exit code, or -1 when the shell did not exit normally, so a test can tell a
  // refusal with code 1 from other failures.
  int Run(const std::string& arguments) {
    const std::string command = std::string(PLUGHOST_BUNDLE_DIR) + "/plughost --data-folder " +
                                (fDataFolder / "host").string() + " swatch " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(SwatchCommandTest, WritesASwatchForEachLatticeLayout) {
  // A layout name is a four-character code, so from 10 on the names drop the t: Opt9 is followed
  // by Op10.
  const char* layouts[] = {"Opt1", "Opt2", "Opt3", "Opt4", "Opt5", "Opt6",
                           "Opt7", "Opt8", "Opt9", "Op10", "Op11", "Op12", "Op13", "Op14", "Op15", "Op16", "Op17",
                           "Op18", "Op19", "Op20"};
  for (const char* layout : layouts) {
    const std::string out = (fDataFolder / (std::string(layout) + ".png")).string();
    ASSERT_EQ(Run(std::string("TilingShader1 --size 64 --set layout=") + layout +
                  " --set count=4 --set mortar=color:1,0,0 --set tile=color:0,0,1 -o " + out),
              0)
        << layout;
    int width = 0, height = 0;
    const std::vector<uint8> rgb = ReadPngFile(out, width, height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 64);
    // Joints are a fraction of a pixel at the bottom: count pixels that are mostly mortar.
    int mortar = 0, tile = 0;
    // Each pixel takes three bytes, so a 64 by 64 image has 12288 of them.
    for (std::size_t k = 0; k < rgb.size(); k += 3) {
      // Mortar is red and tile is blue, so an edge pixel mixes the two. With (200, 0, 55) it
      // counts as mortar, with (100, 0, 155) as neither, since a tile pixel must be pure blue.
      mortar += rgb[k] > 128 && rgb[k + 1] == 0;
      tile += rgb[k] == 0 && rgb[k + 1] == 0 && rgb[k + 2] == 255;
    }
    EXPECT_GT(mortar, 0) << layout;
    EXPECT_GT(tile, 0) << layout;
  }
}

TEST_F(SwatchCommandTest, ValueAndBumpChannelsAndNestedShaders) {
  for (const char* arguments :
       {"--channel value", "--channel bump", "--set tile=shader:TilingShader1 --set tint=value:0.3"}) {
    const std::string out = (fDataFolder / "swatch.png").string();
    // All three runs write to the same path, so an image left by the run before would hide one
    // that wrote nothing.
    std::filesystem::remove(out);
    EXPECT_EQ(Run(std::string("TilingShader1 --size 16 ") + arguments + " -o " + out), 0) << arguments;
    EXPECT_TRUE(std::filesystem::exists(out)) << arguments;
  }
}

TEST_F(SwatchCommandTest, RefusesWhatItCannotRender) {
  const std::string out = (fDataFolder / "refused.png").string();
  // Each entry is wrong in one way, such as an unknown parameter, a count that is not a number, a
  // layout of three characters, a colour with one component, a setting without its value or a size
  // of zero.
  for (const char* arguments : {"NoSuchShader", "TParamChooserPart1", "TilingShader1 --set nothing=1",
                                "TilingShader1 --set count=many", "TilingShader1 --set layout=Opt",
                                "TilingShader1 --set rotate=300", "TilingShader1 --set tile=color:1",
                                "TilingShader1 --set count", "TilingShader1 --size 0",
                                "TilingShader1 --channel normal"}) {
    // The code must be exactly 1, so a run that ends abnormally does not pass as a refusal. A
    // refusal must also come before the output file is created.
    EXPECT_EQ(Run(std::string(arguments) + " -o " + out), 1) << arguments;
    EXPECT_FALSE(std::filesystem::exists(out)) << arguments;
  }
}

}  // namespace
