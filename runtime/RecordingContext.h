#pragma once
// The graphic context of the headless host's panes: it records what is drawn, in order,
// for the rasterizer (PNG) and the SVG writer.

#include <memory>
#include <string>
#include <vector>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IMCGraphicContext.h"
#include "runtime/HostObject.h"
#include "runtime/RasterImage.h"

struct DrawOp {
  enum EKind { kTriangle, kSegment, kPoint, kText, kFrame, kPicture };
  EKind fKind = kTriangle;
  TVector3 fCorners[3];  // pixels and depth; a segment uses two, a point one
  // A picture triangle: where its corners lie in the picture (0 to 1 from its top left),
  // and the picture with the file it came from.
  TVector2 fPictureUV[3];
  std::shared_ptr<const RasterImage> fPicture;
  std::string fPicturePath;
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

  // The host's own drawing of a picture over a triangle (the working box's image planes).
  MCResult DrawPictureTriangle(const TVector3* corners, const TVector2* uv,
                               const std::shared_ptr<const RasterImage>& picture, const std::string& path);

  const std::vector<DrawOp>& GetRecord() const { return fRecord; }

 private:
  RecordingContext() : THostObject(IID_IMCGraphicContext) {}

  std::vector<DrawOp> fRecord;
  TMCColorRGB16 fTextColor;
  int16 fTextSize = 12;
};
