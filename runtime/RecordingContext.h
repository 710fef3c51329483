#pragma once
// The graphic context of the headless host's panes: it records what is drawn, in order,
// for the rasterizer (PNG) and the SVG writer.

#include <string>
#include <vector>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IMCGraphicContext.h"
#include "runtime/HostObject.h"

struct DrawOp {
  enum EKind { kTriangle, kSegment, kPoint, kText, kFrame };
  EKind fKind = kTriangle;
  TVector3 fCorners[3];  // pixels and depth; a segment uses two, a point one
  TVector3 fNormal;
  TMCColorRGBA8 fColor;
  std::string fText;
  TMCRect fRect;
  uint32 fOptions = 0;
  uint32 fVerticalOptions = 0;
  int16 fTextSize = 12;
  TMCColorRGB16 fTextColor;
};

class RecordingContext final : public THostObject<IMCGraphicContext> {
 public:
  static TMCCountedPtr<RecordingContext> Make();

  MCResult DrawTriangle(const TVector3* corners, const TVector3& normal, const TMCColorRGBA8& color) override;
  MCResult DrawSegment(const TVector3& a, const TVector3& b, const TMCColorRGBA8& color) override;
  MCResult DrawPoint(const TVector3& p, const TMCColorRGBA8& color) override;
  MCResult SetTextColor(const TMCColorRGB16& color) override;
  MCResult SetTextSize(int16 size) override;
  MCResult DrawText(const TMCString& text, const TMCRect& rect, uint32 options, uint32 verticalOptions) override;
  MCResult FrameRect(const TMCRect& rect, const TMCColorRGBA8& color) override;

  const std::vector<DrawOp>& GetRecord() const { return fRecord; }

 private:
  RecordingContext() : THostObject(IID_IMCGraphicContext) {}

  std::vector<DrawOp> fRecord;
  TMCColorRGB16 fTextColor;
  int16 fTextSize = 12;
};
