/*
 * One fixed table ties each fuzz target's name to its entry function, and both the listing and the
 * lookup by name read it, so a new row reaches both.
 */
#include "fuzz/FuzzEntries.h"

#include <cstring>
#include <iterator>

namespace vkl::fuzz {

namespace {

constexpr FuzzTarget kTargets[] = {
    {"document_file", FuzzDocumentFile},
    {"block_file", FuzzBlockFile},
    {"library_list", FuzzLibraryList},
    {"fill_library", FuzzFillLibrary},
    {"ini_file", FuzzIniFile},
    {"font_record", FuzzFontRecord},
    {"print_settings", FuzzPrintSettings},
    {"table_record", FuzzTableRecord},
    {"legend_record", FuzzLegendRecord},
    {"picture", FuzzPicture},
    {"emf_player", FuzzEmfPlayer},
    {"wmf_player", FuzzWmfPlayer},
    {"component_stream", FuzzComponentStream},
    {"version_file", FuzzVersionFile},
    {"update_package", FuzzUpdatePackage},
};

} // namespace

// The returned pointer is to the static table itself, valid indexes being 0 to `count` - 1.
const FuzzTarget* FuzzTargets(std::size_t& count)
{
    count = std::size(kTargets);
    return kTargets;
}

FuzzEntry FindFuzzTarget(const char* name)
{
    for (const FuzzTarget& target : kTargets) {
        // The whole name must match, case included, and `name` must not be null.
        if (std::strcmp(target.name, name) == 0)
            return target.entry;
    }
    return nullptr;
}

} // namespace vkl::fuzz
