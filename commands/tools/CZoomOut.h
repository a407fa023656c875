// The scale command: stretches the selected entities about the centre of
// their common box by a horizontal and a vertical factor typed into the
// scale dialog (TfmZoomOutSet). The document window's popup item runs it
// with a temporary tool that is never installed; as a tool it behaves as the
// rotate tool, whose id (45) it shares.
#pragma once

#include "commands/tools/CRotate.h"

class CZoomOut : public CRotate {
public:
    ~CZoomOut() override;

    // Asks for the two factors and scales every selected entity: each point
    // p becomes c + (fx × (p.x − c.x), fy × (p.y − c.y)) with c the centre
    // of the selection's box; the drawing is then marked modified. Nothing
    // changes after Cancel, with a factor of 0, or with nothing selected.
    void ScaleByDialog(TVklGra& document, const CVklDrawMode& dm);
};
