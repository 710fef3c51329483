#pragma once
// The open wall chain of the modeler: its floating end (the point helper), the rubber wall
// that ends there, and the lines the floating end snaps to. A view over the modeler's own
// fields, so that the wall command and the modeler advance the same chain.
//
// The checked forms let the element that leaves the chain merge with or split what it now
// touches; the unchecked forms only let it go.

#include "building/modeler/Line2D.h"
#include "host/TMCArray.h"
#include "host/TMCCountedPtr.h"

class VPoint;
class Wall;

struct WallChain {
  TMCCountedPtr<VPoint>& fPointHelper;
  TMCCountedPtr<Wall>& fDrawnWall;
  TMCClassArray<Line2D>& fSnappingLines;

  // `point` becomes the floating end, its snapping lines prepared; answers what the
  // checked form's consistency check of the previous end answered (0 unchecked).
  uint8 SetPointHelper(VPoint* point, bool checked);
  // `wall` (or none) becomes the rubber wall.
  void SetDrawnWall(Wall* wall, bool checked);
  // Ends the chain where it is, checked.
  void End();
  // Forgets the chain, unchecked.
  void Drop();
};
