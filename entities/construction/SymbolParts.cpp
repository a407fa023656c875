/*
 * Builds up and walks the temporary part lists of the symbols; the loops dereference each entry
 * without a test, so a list must stay free of null pointers, as AddPart keeps it.
 */
#include "entities/construction/SymbolParts.h"

#include "foundation/draw/CVklDrawMode.h"

namespace vkl {

void AddPart(PartList& parts, std::unique_ptr<CEntity> part, const CEntity& owner)
{
    if (!part)
        return;
    // The style goes on before the move, because the pointer is empty afterwards.
    part->AssignStyle(owner);
    parts.push_back(std::move(part));
}

void DrawParts(const PartList& parts, const CVklDrawMode& dm)
{
    for (const std::unique_ptr<CEntity>& part : parts) {
        part->Draw(dm);
    }
}

bool AllPartsInside(const PartList& parts, double minX, double minY, double maxX, double maxY)
{
    for (const std::unique_ptr<CEntity>& part : parts) {
        if (!part->IsInsideRect(minX, minY, maxX, maxY))
            return false;
    }
    return true;
}

void DescribePartOutlines(const PartList& parts, OutlineSink& sink)
{
    for (const std::unique_ptr<CEntity>& part : parts)
        part->DescribeOutline(sink);
}

} // namespace vkl
