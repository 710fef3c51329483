#pragma once
// A building component made as the factory makes one, with helpers that give it a
// stack of levels through its own stored record.

#include <string>
#include <vector>

#include "building/BuildingServicesFixture.h"
#include "building/primitive/PBuildingPrim.h"
#include "runtime/TokenStream.h"

class BuildingFixture : public BuildingServicesFixture {
 protected:
  void SetUp() override {
    BuildingServicesFixture::SetUp();
    fBuilding = new BuildingPrim();
  }
  void TearDown() override {
    if (fBuilding) fBuilding->Release();
    BuildingServicesFixture::TearDown();
  }

  MCResult ReadRecord(const std::string& text) {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(text);
    return fBuilding->ReadContent(stream);
  }
  // Levels of the given stored heights (-1: the default), bottom first, and a ground level.
  void ReadStack(const std::vector<float>& heights, int32 ground) {
    std::string text = "Buil {\n";
    for (const float height : heights) text += "Leve {\nLevH " + std::to_string(height) + "\n}\n";
    text += "GrdI " + std::to_string(ground) + "\n}\n";
    ASSERT_EQ(ReadRecord(text), MC_S_OK);
  }
  std::string WriteRecord() {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
    EXPECT_EQ(fBuilding->WriteContent(stream), MC_S_OK);
    stream->GetIOStream()->EndLine();
    return std::string(stream->GetText());
  }

  std::vector<float> Elevations() const {
    std::vector<float> result;
    for (uint32 i = 0; i < fBuilding->GetLevelCount(); ++i) result.push_back(fBuilding->GetLevel(i)->GetElevation());
    return result;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> result;
    for (uint32 i = 0; i < fBuilding->GetLevelCount(); ++i) result.push_back(fBuilding->GetLevel(i)->GetName().StrGet());
    return result;
  }
  // Every level's index is its position and its links name its neighbours.
  void ExpectConsistentStack() const {
    for (uint32 i = 0; i < fBuilding->GetLevelCount(); ++i) {
      Level* level = fBuilding->GetLevel(i);
      EXPECT_EQ(level->GetIndex(), static_cast<int32>(i));
      EXPECT_EQ(level->GetBelow(), i > 0 ? fBuilding->GetLevel(i - 1) : nullptr);
      EXPECT_EQ(level->GetAbove(), i + 1 < fBuilding->GetLevelCount() ? fBuilding->GetLevel(i + 1) : nullptr);
    }
  }

  BuildingPrim* fBuilding = nullptr;
};
