// libFuzzer target "library_list": see FuzzLibraryList in fuzz/FuzzEntries.h.
#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    vkl::fuzz::InitializeFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return vkl::fuzz::FuzzLibraryList(data, size);
}
