#pragma once
// A private JACK server with the dummy driver, for tests that send through real MIDI ports. Each
// test process gets its own server name, so parallel tests do not meet; RtMidi clients of this
// process connect to it through JACK_DEFAULT_SERVER.
#include <QString>
#include <sys/types.h>

class TJackServer
{
public:
    TJackServer();
    ~TJackServer();
    TJackServer(const TJackServer&) = delete;
    TJackServer& operator=(const TJackServer&) = delete;

    // False when jackd is missing or did not come up; Why() says which.
    bool Running() const { return FRunning; }
    QString Why() const { return FWhy; }

private:
    pid_t FPid = -1;
    int FLockFile = -1;
    bool FRunning = false;
    QString FWhy;
};
