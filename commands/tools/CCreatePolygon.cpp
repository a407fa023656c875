/*
 * Gives the inherited vertex-taking tool the polygon's own command id.
 */
#include "commands/tools/CCreatePolygon.h"

CCreatePolygon::~CCreatePolygon() = default;

std::int32_t CCreatePolygon::GetCmdType() const
{
    return CmdPolygon;
}
