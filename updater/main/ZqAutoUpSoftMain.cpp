// Entry point of the updater program ZqAutoUpSoft.
#include "updater/UpdaterStart.h"

int main(int argc, char** argv)
{
    return upsoft::RunUpdater(argc, argv);
}
