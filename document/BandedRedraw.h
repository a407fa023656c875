// A full redraw of a window's back buffer spread over the machine's cores:
// the entities are drawn in horizontal bands of the image at the same time,
// each band by a painter of its own on an image of the bitmap's size, whose
// band rows are then copied into the bitmap, so that every band holds
// exactly the pixels one painter over the whole bitmap would have drawn
// there. A band passes over the entities that cannot reach its rows.
//
// Every band draws the entities that can reach it in drawing order, so the
// order in which entities cover each other is the same as in one pass. What
// an entity changes while it draws (a legend's entries, the colour a pattern
// brush takes from its owner, the fill a compound outline takes from its
// children) is either set once before the bands start or done under a lock
// that the bands share.
#pragma once

#include <memory>

class CVklDrawMode;
class TVklGra;

namespace vkl {

// The number of bands a full redraw uses: one per thread the machine runs at
// once (QThread::idealThreadCount), at least 1.
int RedrawBandCount();

// The full redraws of one view (a document window holds one): the pool its
// bands are painted on and the band images kept from one redraw to the next.
class BandedRedraw {
public:
    BandedRedraw();
    ~BandedRedraw();
    BandedRedraw(const BandedRedraw&) = delete;
    BandedRedraw& operator=(const BandedRedraw&) = delete;

    // Draws what TVklGra::DrawEntities draws, with the same result, in
    // `bands` horizontal bands painted at the same time (0:
    // RedrawBandCount(), but no band lower than 32 rows). The context's
    // canvas must paint on a QImage through a painter without clip or
    // transform; any other canvas, or a single band, is drawn in one pass by
    // DrawEntities itself. One view's redraws run one at a time.
    void DrawEntities(const TVklGra& document, const CVklDrawMode& dm, bool framePick, int bands = 0);

    struct Kept;

private:
    std::unique_ptr<Kept> kept_;
};

} // namespace vkl
