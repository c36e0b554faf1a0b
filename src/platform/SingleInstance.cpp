#include "SingleInstance.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

TSingleInstance::TSingleInstance(const QString& Key, QObject* Parent) : QObject(Parent), FKey(Key)
{
}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::DefaultKey()
{
    return QStringLiteral("tessarine-%1").arg(getuid());
}

bool TSingleInstance::HandOver(const QStringList& Arguments, int TimeoutMs)
{
    QLocalSocket Socket;
    Socket.connectToServer(FKey);
    if (!Socket.waitForConnected(TimeoutMs))
        return false;
    QByteArray Block;
    QDataStream Out(&Block, QIODevice::WriteOnly);
    Out << Arguments;
    Socket.write(Block);
    if (!Socket.waitForBytesWritten(TimeoutMs))
        return false;
    Socket.disconnectFromServer();
    if (Socket.state() != QLocalSocket::UnconnectedState)
        Socket.waitForDisconnected(TimeoutMs);
    return true;
}

bool TSingleInstance::Listen()
{
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);   // other users cannot hand us files
    if (!FServer->listen(FKey)) {
        // A socket left behind by a crashed instance: nobody answered HandOver, so take it over.
        QLocalServer::removeServer(FKey);
        if (!FServer->listen(FKey))
            return false;
    }
    connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::AcceptConnection);
    return true;
}

void TSingleInstance::AcceptConnection()
{
    while (QLocalSocket* Socket = FServer->nextPendingConnection()) {
        connect(Socket, &QLocalSocket::disconnected, Socket, &QObject::deleteLater);
        connect(Socket, &QLocalSocket::readyRead, this, [this, Socket] {
            QDataStream In(Socket);
            In.startTransaction();
            QStringList Arguments;
            In >> Arguments;
            if (!In.commitTransaction())
                return;   // wait for the rest of the block
            emit CommandLineReceived(Arguments);
        });
    }
}

#include "moc_SingleInstance.cpp"
