#include "JackServer.h"

#include <jack/jack.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
bool ServerAnswers(const std::string& Name)
{
    jack_status_t Status{};
    jack_client_t* Client = jack_client_open("probe", static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                                             &Status, Name.c_str());
    if (!Client)
        return false;
    jack_client_close(Client);
    return true;
}

void QuietJackError(const char*) {}
}

TJackServer::TJackServer()
{
    // JACK servers started side by side by parallel test processes disturb each other's clients
    // (they share one shared-memory registry): one server at a time on the machine.
    FLockFile = open("/tmp/tessarine-test-jackd.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (FLockFile >= 0)
        flock(FLockFile, LOCK_EX);
    const std::string Name = "tessarine-test-" + std::to_string(getpid());
    unsetenv("TESSARINE_NO_JACK");
    jack_set_error_function(&QuietJackError);
    jack_set_info_function(&QuietJackError);
    FPid = fork();
    if (FPid == 0) {
        // No real-time priority and no device reservation: works as root on a machine without sound.
        setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
        const int Null = open("/dev/null", O_WRONLY);
        if (Null >= 0) {
            dup2(Null, 1);
            dup2(Null, 2);
        }
        execlp("jackd", "jackd", "-r", "-S", "-t", "5000", "-n", Name.c_str(), "-d", "dummy", "-r", "48000", "-p", "64",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    if (FPid < 0) {
        FWhy = "cannot fork jackd";
        return;
    }
    setenv("JACK_DEFAULT_SERVER", Name.c_str(), 1);
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < Deadline) {
        int Status = 0;
        if (waitpid(FPid, &Status, WNOHANG) == FPid) {
            FPid = -1;
            FWhy = WIFEXITED(Status) && WEXITSTATUS(Status) == 127 ? "jackd is not installed"
                                                                   : "jackd -d dummy did not start";
            return;
        }
        if (ServerAnswers(Name)) {
            FRunning = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    FWhy = "jackd -d dummy did not answer within 10 s";
}

TJackServer::~TJackServer()
{
    if (FPid > 0) {
        kill(FPid, SIGTERM);
        waitpid(FPid, nullptr, 0);
    }
    unsetenv("JACK_DEFAULT_SERVER");
    setenv("TESSARINE_NO_JACK", "1", 1);
    if (FLockFile >= 0)
        close(FLockFile);   // also lets go of the lock
}
