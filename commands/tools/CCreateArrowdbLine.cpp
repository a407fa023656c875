/*
 * Supplies just the tool id; the rest comes from CCreateDBline.
 */
#include "commands/tools/CCreateArrowdbLine.h"

CCreateArrowdbLine::~CCreateArrowdbLine() = default;

std::int32_t CCreateArrowdbLine::GetCmdType() const
{
    return CmdArrowdbLine;
}
