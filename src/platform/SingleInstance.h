#pragma once
// One running instance per user. A second start hands its command line to the running one over a
// local socket and ends; the running one gets the lines through CommandLineReceived.
#include <QObject>
#include <QStringList>
class QLocalServer;

class TSingleInstance : public QObject
{
    Q_OBJECT
public:
    // Key names the instance; the default is per user, tests pass their own.
    explicit TSingleInstance(const QString& Key = DefaultKey(), QObject* Parent = nullptr);
    ~TSingleInstance() override;

    static QString DefaultKey();

    // True when another instance is running and took Arguments; this process should then end.
    bool HandOver(const QStringList& Arguments, int TimeoutMs = 2000);
    // Becomes the running instance. False when the socket cannot be made (the program still runs).
    bool Listen();

signals:
    void CommandLineReceived(const QStringList& Arguments);

private:
    void AcceptConnection();

    QString FKey;
    QLocalServer* FServer = nullptr;
};
