// Started by the socket tests: a crowd of clients on one local socket.
//
//   socket_crowd SOCKET COUNT
//
// Connects COUNT clients to SOCKET without sending anything, trying again
// for up to 3 s while the server lets none in, prints "connected N" and
// holds every connection until its standard input ends.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: socket_crowd SOCKET COUNT\n");
        return 2;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, argv[1], sizeof address.sun_path - 1);
    const int count = std::atoi(argv[2]);
    std::vector<int> clients;
    timespec start{}, now{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    while (int(clients.size()) < count) {
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec - start.tv_sec >= 3)
            break;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            break;
        // Without waiting: a full queue of the listening socket refuses at once.
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            clients.push_back(fd);
        } else {
            ::close(fd);
            ::usleep(1000);
        }
    }
    std::printf("connected %zu\n", clients.size());
    std::fflush(stdout);
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    for (const int fd : clients)
        ::close(fd);
    return 0;
}
