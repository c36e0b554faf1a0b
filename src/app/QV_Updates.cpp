#include "QV_Updates.h"

#include "platform/CodePage.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringList>

QString LatestVersionFromList(const QString& Text)
{
    if (Text.isEmpty())
        return {};
    const QStringList Lines = Text.split(QRegularExpression("\r\n|\r|\n"));
    QString Result = "-";
    if (!Lines.isEmpty() && Lines[0].startsWith("Software-Liste")) {
        for (int I = 2; I < Lines.size(); ++I) {
            if (Lines[I].startsWith("So93")) {
                Result = Lines[I];
                break;
            }
        }
    }
    if (Result == "-")
        return Result;
    const QStringList Fields = Result.split('\t');
    return Fields.size() > 3 ? Fields[3] : QString();
}

int CompareVersions(const QString& A, const QString& B)
{
    const QStringList PA = A.split('.'), PB = B.split('.');
    for (qsizetype I = 0; I < std::max(PA.size(), PB.size()); ++I) {
        const qlonglong NA = I < PA.size() ? PA[I].trimmed().toLongLong() : 0;
        const qlonglong NB = I < PB.size() ? PB[I].trimmed().toLongLong() : 0;
        if (NA != NB)
            return NA < NB ? -1 : 1;
    }
    return 0;
}

TUpdateCheck::TUpdateCheck(QObject* Parent) : QObject(Parent), FManager(new QNetworkAccessManager(this))
{
}

void TUpdateCheck::Start(const QString& Server, int TimeoutMs)
{
    QString Base = Server;
    while (Base.endsWith('/'))
        Base.chop(1);
    QNetworkRequest Request(QUrl(Base + "/WebserverData/Software.txt"));
    Request.setTransferTimeout(TimeoutMs);
    QNetworkReply* Reply = FManager->get(Request);
    connect(Reply, &QNetworkReply::finished, this, [this, Reply] {
        Reply->deleteLater();
        QString Text;
        if (Reply->error() == QNetworkReply::NoError) {
            const QByteArray Body = Reply->readAll();
            Text = DecodeCp1252(std::string_view(Body.constData(), static_cast<std::size_t>(Body.size())));
        }
        emit Finished(Text);
    });
}

#include "moc_QV_Updates.cpp"
