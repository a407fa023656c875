// The parts of the document file below TVklGra::SaveToFile and
// TVklGra::LoadFromFile (the layout stands in TVklGra.h).
#pragma once

namespace vkl {
struct DocumentLoadNotes;
struct FileStream;
} // namespace vkl

class TVklGra;

// The only version written.
inline constexpr double DocumentFormatVersion = 3.0;

// Everything after the version, as version 3.0 lays it out.
void WriteDocumentBody(const TVklGra& document, vkl::FileStream* stream);

// Everything after the version into a fresh document: the layout of version 3
// and above, and the older layout of the versions below 3. False when the
// header (up to the settings block) is cut short; a damaged part after it
// ends the reading there, keeps what was read and is noted in `notes`.
bool ReadDocumentBodyV3(TVklGra& document, vkl::FileStream* stream, vkl::DocumentLoadNotes& notes);
bool ReadDocumentBodyOld(TVklGra& document, double version, vkl::FileStream* stream, vkl::DocumentLoadNotes& notes);
