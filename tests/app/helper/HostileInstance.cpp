// A single-instance server run by another local user, for the single-instance
// tests: HostileInstance <lock path> <socket path> <report path> <wait ms>.
// Started as root, it becomes the user "nobody" (65534) first; it then takes
// the lock, listens on the socket for anyone, and writes to the report how
// many bytes the first connection sent it ("received=N").
#include <QCoreApplication>
#include <QLockFile>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        return 3;
    QCoreApplication application(argc, argv);
    const char* socketPath = argv[2];
    const int waitMs = std::atoi(argv[4]);
    QLockFile lock(QString::fromLocal8Bit(argv[1]));
    if (!lock.tryLock(0) || std::strlen(socketPath) >= sizeof(sockaddr_un{}.sun_path))
        return 4;
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socketPath);
    ::unlink(socketPath);
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(socketPath, 0777) != 0 || ::listen(listener, 4) != 0)
        return 5;
    std::printf("listening\n");
    std::fflush(stdout);
    long received = 0;
    pollfd waiting{listener, POLLIN, 0};
    if (::poll(&waiting, 1, waitMs) > 0) {
        const int client = ::accept(listener, nullptr, nullptr);
        pollfd reading{client, POLLIN, 0};
        char buffer[4096];
        while (client >= 0 && ::poll(&reading, 1, 1000) > 0) {
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0)
                break;
            received += n;
        }
        if (client >= 0)
            ::close(client);
    }
    ::close(listener);
    ::unlink(socketPath);
    FILE* report = std::fopen(argv[3], "w");
    if (!report)
        return 6;
    std::fprintf(report, "received=%ld\n", received);
    std::fclose(report);
    return 0;
}
