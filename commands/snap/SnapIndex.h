// The object snap's use of the document's snap index (document/
// EntitySnapIndex.h): how far an entity can answer a snap query at the
// context's scale, and the scope within which the snap helpers narrow their
// lists through the index.
//
// The index belongs to the document and follows the document's change
// notifications; a scope only builds it when it was never built or was
// dropped (a replaced list, or a change the document could not name), and
// checks before each use that it is over the document's entities in their
// order.
#pragma once

#include "document/EntitySnapIndex.h"
#include "entities/core/CEntity.h"

class CVklDrawMode;
class CVklPos;
class TVklGra;

namespace vkl {

// How far outside its box an entity can still answer a snap query at the
// context's scale, in drawing units: the rotation grip of the box family and
// of the texts lies one and a half pick tolerances (in device millimetres at
// the scale) beyond the top side and is caught within one pick tolerance;
// hit tests and nearest points reach one pick tolerance. A quarter more is
// added for safety.
double SnapReach(const CVklDrawMode& dm);

// While a scope lives, the snap helpers narrow every list through the index,
// which the scope first brings up to date with the document's entities.
// Scopes nest; the innermost one counts.
class SnapIndexScope {
public:
    // The document's own index.
    explicit SnapIndexScope(const TVklGra& document);
    // An index of the caller's over the document's entities.
    SnapIndexScope(SnapIndex& index, const TVklGra& document);
    ~SnapIndexScope();
    SnapIndexScope(const SnapIndexScope&) = delete;
    SnapIndexScope& operator=(const SnapIndexScope&) = delete;

private:
    const SnapIndex* previous_;
};

// The candidates of `list` for a snap query at the point: the list itself
// when no index is in use, else the narrowed list, written to `narrowed`.
const EntityPtrList& SnapCandidates(const EntityPtrList& list, const CVklDrawMode& dm, const CVklPos& point,
                                    EntityPtrList& narrowed);

} // namespace vkl
