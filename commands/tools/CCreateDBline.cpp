#include "commands/tools/CCreateDBline.h"

#include "commands/tools/PolylinePreview.h"
#include "entities/annotation/CArrowDBLine.h"
#include "entities/core/CDBbreakLine.h"

CCreateDBline::~CCreateDBline() = default;

std::int32_t CCreateDBline::GetCmdType() const
{
    return CmdDBline;
}

void CCreateDBline::DrawPreview(const CVklPos& point, CVklDrawMode dm)
{
    // The subclasses with their own previews replace this; of the others
    // only the arrow band has one here.
    switch (GetCmdType()) {
    case CmdDBline:
        vkl::DrawPolylinePreview<CDBbreakLine>(vertices, point, dm);
        break;
    case CmdArrowdbLine:
        vkl::DrawPolylinePreview<CArrowDBLine>(vertices, point, dm);
        break;
    default:
        break;
    }
}
