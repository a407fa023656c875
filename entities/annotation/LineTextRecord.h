// The record of the line symbols that carry one size and one slanted text
// (the elevation mark with its triangle height and elevation, the axis line
// with its circle radius and number): the marker 0, the line's record, the
// size as a double, the text's record. There is no other layout: a record
// with another marker is not one of these, and the read fails the stream
// rather than take the rest of it for the next entity.
#pragma once

#include "entities/core/CLine.h"
#include "entities/shapes/CRText.h"

namespace vkl {

void WriteLineTextRecord(const CLine& line, double size, const CRText& text, vkl::FileStream* stream);
// Reads into the three parts; with another marker nothing more is read, the
// stream fails and the parts keep their values.
void ReadLineTextRecord(CLine& line, double& size, CRText& text, vkl::FileStream* stream);

} // namespace vkl
