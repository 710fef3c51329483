#include "building/modeler/MDimensionLabels.h"

#include <cmath>

#include "building/modeler/MPaneDrawPrefs.h"
#include "host/TMCString.h"
#include "host/interfaces/I3DEditorHostPanePart.h"
#include "host/interfaces/IMCGraphicContext.h"

namespace {

// A pixel coordinate an int holds (truncated), or false.
bool ToPixel(double value, int32& pixel) {
  if (!std::isfinite(value) || value < -1e9 || value > 1e9) return false;
  pixel = static_cast<int32>(value);
  return true;
}

}  // namespace

void DrawDimensionLabels(IMCGraphicContext& context, const Quotation& dimensions, I3DEditorHostPanePart& pane,
                         const TMCRect& rect, const PaneDrawPrefs& prefs) {
  if (dimensions.GetElemCount() == 0) return;
  // From A to B world x and y grow: A the bottom-left, B the top-right corner.
  const TMCPoint a{rect.left, rect.bottom};
  const TMCPoint b{rect.right, rect.top};
  TVector3 originA, originB, direction;
  if (pane.GetPickRay(a, originA, direction) != MC_S_OK || pane.GetPickRay(b, originB, direction) != MC_S_OK) return;
  const double width = static_cast<double>(originB.x) - originA.x;
  const double height = static_cast<double>(originB.y) - originA.y;
  if (!(width > 0) || !(height > 0)) return;
  context.SetTextColor(prefs.fLabelColor);
  context.SetTextSize(prefs.fLabelSize);
  const int32 half = static_cast<int32>(prefs.fLabelSize * 0.5f);
  TMCString31 text;
  for (const Dimension& dimension : dimensions) {
    // q is the pixel x, following world x; p the pixel y, following world y.
    int32 q = 0, p = 0;
    if (!ToPixel((dimension.fPosition.x - originA.x) / width * (b.x - a.x) + a.x, q) ||
        !ToPixel((dimension.fPosition.y - originA.y) / height * (b.y - a.y) + a.y, p))
      continue;
    text.FromReal32(dimension.fValue, 2);
    if (dimension.fHorizontal)
      context.DrawText(text, TMCRect{q - kLabelHalfLength, p - half, q + kLabelHalfLength, p + half}, kTextCentered,
                       kHorizontalLabelOptions);
    else
      context.DrawText(text, TMCRect{q - half, p - kLabelHalfLength, q + half, p + kLabelHalfLength}, kTextCentered,
                       kVerticalLabelOptions);
  }
}
