/*
 * Checks what a shader inherits from its base: taking a new seed from the host's random generator,
 * leaving other events unhandled, and answering interface queries. A small derived shader tries
 * the seed path first and falls back on the base handler; only a taken seed clears its prepared
 * mark. Responders tagged with a four-letter code serve as event sources.
 */
#include "shaders/components/ShaderBase.h"

#include <gtest/gtest.h>

#include "ShaderTestSupport.h"
#include "host/interfaces/InterfaceIds.h"
#include "runtime/ButtonResponder.h"
#include "shaders/engines/MCRandom.h"

namespace {

// A seedable shader as the noise shaders are built: "SEED" stores a new seed and marks
// the record stale; every other event is the base's.
class SeededShader final : public ShaderBase {
 public:
  MCResult HandleEvent(int32 message, IMFResponder* source, void* data) override {
    if (!TakeNewSeed(source, fSeed)) return ShaderBase::HandleEvent(message, source, data);
    fPrepared = 0;
    return MC_S_OK;
  }
  int32 fSeed = 17;
  uint8 fPrepared = 1;
};

class ShaderBaseTest : public BoundHostTest {
 protected:
  void TearDown() override {
    fShader->Release();
    fSeedButton->Release();
    fTypePopup->Release();
    BoundHostTest::TearDown();
  }
  // Built with the fixture object, so before SetUp runs; TearDown releases all three before the
  // base fixture is torn down.
  SeededShader* fShader = new SeededShader();
  ButtonResponder* fSeedButton = new ButtonResponder(MakeFourCC("SEED"));
  ButtonResponder* fTypePopup = new ButtonResponder(MakeFourCC("Type"));
};

TEST_F(ShaderBaseTest, SeedButtonStoresTheHostsNextRandomNumber) {
  MCSetRandomSeed(42);
  const int32 expected = MCRandom();
  // Rewinds the generator after the expected draw, so that the button press takes the same first
  // number.
  MCSetRandomSeed(42);
  EXPECT_EQ(fShader->HandleEvent(1, fSeedButton, nullptr), MC_S_OK);
  EXPECT_EQ(fShader->fSeed, expected);
  EXPECT_EQ(fShader->fPrepared, 0);
}

TEST_F(ShaderBaseTest, OtherEventsAndSourcelessEventsAreNotHandled) {
  EXPECT_EQ(fShader->HandleEvent(1, fTypePopup, nullptr), 1);
  EXPECT_EQ(fShader->HandleEvent(1, nullptr, nullptr), 1);
  EXPECT_EQ(fShader->fSeed, 17);
  EXPECT_EQ(fShader->fPrepared, 1);
}

TEST_F(ShaderBaseTest, AnswersBothHostInterfacesOfOneObject) {
  TMCCountedPtr<I3DExShader> shader;
  TMCCountedPtr<IExDataExchanger> exchanger;
  EXPECT_EQ(fShader->QueryInterface(IID_I3DExShader, shader.AsSlot()), MC_S_OK);
  EXPECT_EQ(fShader->QueryInterface(IID_IExDataExchanger, exchanger.AsSlot()), MC_S_OK);
  // The two interfaces are separate bases of one object and lie at different addresses, so each is
  // compared through its own cast.
  EXPECT_EQ(shader.get(), static_cast<I3DExShader*>(fShader));
  EXPECT_EQ(exchanger.get(), static_cast<IExDataExchanger*>(fShader));
  TMCCountedPtr<I3DShShader> none;
  EXPECT_EQ(fShader->QueryInterface(IID_I3DShShader, none.AsSlot()), MC_E_NOINTERFACE);
  EXPECT_EQ(none.get(), nullptr);
}

}  // namespace
