#pragma once
// Turns a pane's drawing record into pixels: a z-buffer for the triangles, shaded in
// their facet colours by how much their normal faces the eye; segments and points over
// the facets they lie on (they win a depth tie by a small margin); texts (FreeType,
// DejaVu Sans) and frames over everything. Pictures lie in the z-buffer as facets do,
// unshaded. Also the record as SVG for plan panes.

#include <string>
#include <vector>

#include "runtime/RecordingContext.h"

// The font the texts are drawn in.
extern const char* const kDefaultFontPath;

// Width and height above 0 and at most 4096, else std::invalid_argument. Without the font
// file the texts are left out.
RasterImage Rasterize(const std::vector<DrawOp>& record, int width, int height,
                      const std::string& fontPath = kDefaultFontPath);

// The record as an SVG drawing of the same size: triangles, segments and points painted
// from the farthest to the nearest (an overlay ahead of the facet it lies on), then
// frames and texts.
std::string RecordToSvg(const std::vector<DrawOp>& record, int width, int height);
