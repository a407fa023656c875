// Another local program that opens many connections to the single-instance
// socket at once and holds them without saying anything, for the
// single-instance tests: ConnectionFlood <socket path> <count> <hold ms>.
// It prints how many connections the system let it make ("connected=N").
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const char* path = argv[1];
    const int count = std::atoi(argv[2]);
    const int holdMs = std::atoi(argv[3]);
    if (count <= 0 || count > 5000 || holdMs < 0 || holdMs > 30000 ||
        std::strlen(path) >= sizeof(sockaddr_un{}.sun_path))
        return 2;
    // Room for every connection in this process.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < static_cast<rlim_t>(count) + 64) {
        limit.rlim_cur = limit.rlim_max < static_cast<rlim_t>(count) + 64 ? limit.rlim_max : count + 64;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    // The test limits its own file handles once this has started.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path);
    std::vector<int> held;
    for (int i = 0; i < count; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (fd < 0)
            break;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            held.push_back(fd);
        else
            ::close(fd);
    }
    std::printf("connected=%zu\n", held.size());
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
    for (const int fd : held)
        ::close(fd);
    return 0;
}
