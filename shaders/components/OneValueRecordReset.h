#pragma once
// The host's reset of a one-value shader's record: every field back to the default a
// fresh record of its kind has, the padding left as it was. One form for each family
// whose 2D and 3D records share their field names.

template <class Record>
void ResetBumpNoiseRecord(Record& record) {
  const Record defaults;
  record.fLevels.Init();
  record.fPlacement.Init();
  record.fSeed = defaults.fSeed;
  record.fType = defaults.fType;
  record.fRoughness = defaults.fRoughness;
  record.fDetail = defaults.fDetail;
  record.fSupersampling = defaults.fSupersampling;
}

template <class Record>
void ResetRandomLinesRecord(Record& record) {
  const Record defaults;
  record.fLevels.Init();
  record.fPlacement.Init();
  record.fDirection = defaults.fDirection;
  record.fSeed = defaults.fSeed;
  record.fIrregularity = defaults.fIrregularity;
  record.fDensity = defaults.fDensity;
  record.fSupersampling = defaults.fSupersampling;
}

template <class Record>
void ResetGradientRecord(Record& record) {
  const Record defaults;
  record.fLevels.Init();
  record.fPlacement.Init();
  record.fGradientType = defaults.fGradientType;
  record.fRepeat = defaults.fRepeat;
  record.fSmooth = defaults.fSmooth;
  record.fAntialias = defaults.fAntialias;
}
