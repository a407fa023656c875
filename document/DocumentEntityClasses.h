// The entity classes of the document layer that the entity factory creates:
// the table cell (27) and the table (28). The program installs them once at
// start-up, before anything is read; a document installs them as well, so
// that its files always read their tables.
#pragma once

namespace vkl {

// Idempotent.
void RegisterDocumentEntityClasses();

} // namespace vkl
