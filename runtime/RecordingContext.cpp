/*
 * Turns draw calls into self-contained DrawOp entries appended to one record, in call order.
 * Coordinates are checked on the way in, so a triangle, segment or point with a NaN or infinite
 * corner is refused and leaves no entry. Text colour and size are state of the context: they are
 * set beforehand and copied into a text entry when it is drawn.
 */
#include "runtime/RecordingContext.h"

#include <cmath>

#include "host/TMCString.h"

namespace {
bool Finite(const TVector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}  // namespace

TMCCountedPtr<RecordingContext> RecordingContext::Make() {
  TMCCountedPtr<RecordingContext> made;
  made.Adopt(new RecordingContext());
  return made;
}

MCResult RecordingContext::DrawTriangle(const TVector3* corners, const TVector3& normal, const TMCColorRGBA8& color) {
  // The null test has to come first; the finite tests then read three corners, so the caller's
  // array must hold that many.
  if (!corners || !Finite(corners[0]) || !Finite(corners[1]) || !Finite(corners[2])) return MC_E_INVALIDARG;
  DrawOp op;
  op.fKind = DrawOp::kTriangle;
  for (int i = 0; i < 3; ++i) op.fCorners[i] = corners[i];
  // A bad normal does not cost the triangle: a non-finite one is replaced by the unit vector along
  // the depth axis.
  op.fNormal = Finite(normal) ? normal : TVector3(0, 0, 1);
  op.fColor = color;
  fRecord.push_back(op);
  return MC_S_OK;
}

MCResult RecordingContext::DrawPictureTriangle(const TVector3* corners, const TVector2* uv,
                                               const std::shared_ptr<const RasterImage>& picture,
                                               const std::string& path) {
  if (!corners || !uv || !picture || picture->fWidth <= 0 || picture->fHeight <= 0) return MC_E_INVALIDARG;
  if (!Finite(corners[0]) || !Finite(corners[1]) || !Finite(corners[2])) return MC_E_INVALIDARG;
  DrawOp op;
  op.fKind = DrawOp::kPicture;
  for (int i = 0; i < 3; ++i) {
    op.fCorners[i] = corners[i];
    op.fPictureUV[i] = uv[i];
  }
  // The shared pointer keeps the picture alive for as long as the record holds this entry.
  op.fPicture = picture;
  op.fPicturePath = path;
  fRecord.push_back(op);
  return MC_S_OK;
}

MCResult RecordingContext::DrawSegment(const TVector3& a, const TVector3& b, const TMCColorRGBA8& color) {
  if (!Finite(a) || !Finite(b)) return MC_E_INVALIDARG;
  DrawOp op;
  op.fKind = DrawOp::kSegment;
  op.fCorners[0] = a;
  op.fCorners[1] = b;
  op.fColor = color;
  fRecord.push_back(op);
  return MC_S_OK;
}

MCResult RecordingContext::DrawPoint(const TVector3& p, const TMCColorRGBA8& color) {
  if (!Finite(p)) return MC_E_INVALIDARG;
  DrawOp op;
  op.fKind = DrawOp::kPoint;
  op.fCorners[0] = p;
  op.fColor = color;
  fRecord.push_back(op);
  return MC_S_OK;
}

MCResult RecordingContext::SetTextColor(const TMCColorRGB16& color) {
  fTextColor = color;
  return MC_S_OK;
}

MCResult RecordingContext::SetTextSize(int16 size) {
  // Sizes 1 to 200 are taken; for 0 or 201 the call fails and the size set before stays in force.
  if (size <= 0 || size > 200) return MC_E_INVALIDARG;
  fTextSize = size;
  return MC_S_OK;
}

MCResult RecordingContext::DrawText(const TMCString& text, const TMCRect& rect, uint32 options, uint32 verticalOptions) {
  DrawOp op;
  op.fKind = DrawOp::kText;
  op.fText = text.StrGet();
  op.fRect = rect;
  op.fOptions = options;
  op.fVerticalOptions = verticalOptions;
  // If size 20 is set, a text drawn and then size 9 set, the drawn text keeps 20.
  op.fTextSize = fTextSize;
  op.fTextColor = fTextColor;
  fRecord.push_back(op);
  return MC_S_OK;
}

MCResult RecordingContext::FrameRect(const TMCRect& rect, const TMCColorRGBA8& color) {
  DrawOp op;
  op.fKind = DrawOp::kFrame;
  op.fRect = rect;
  op.fColor = color;
  fRecord.push_back(op);
  return MC_S_OK;
}
