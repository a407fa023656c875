/*
 * Holds the host in one file-local pointer that starts null; each set call overwrites it.
 */
#include "commands/tools/IDocumentWindowHost.h"

namespace vkl {

namespace {

IDocumentWindowHost* installedHost = nullptr;

} // namespace

void SetDocumentWindowHost(IDocumentWindowHost* host)
{
    installedHost = host;
}

IDocumentWindowHost* DocumentWindowHost()
{
    return installedHost;
}

} // namespace vkl
