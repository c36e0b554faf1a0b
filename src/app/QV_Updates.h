#pragma once
// The update check: one GET of the distributor's version list, read without blocking the window.
#include <QObject>
#include <QString>
#include <QUrl>
class QNetworkAccessManager;
class QNetworkReply;

// The latest version named in an update list: empty when the list could not be read or the
// program's record has fewer than four fields, "-" when the list has no record of this program.
QString LatestVersionFromList(const QString& Text);

// Compares dotted version numbers number by number ("13.0.10.1" is newer than "13.0.9.1");
// missing or non-numeric parts count as 0. Negative, 0 or positive like strcmp.
int CompareVersions(const QString& A, const QString& B);

class TUpdateCheck : public QObject
{
    Q_OBJECT
public:
    explicit TUpdateCheck(QObject* Parent = nullptr);
    // Server is the address the path "/WebserverData/Software.txt" is fetched from.
    void Start(const QString& Server, int TimeoutMs = 10000);

signals:
    // Text is the list decoded as code page 1252, empty on any error.
    void Finished(const QString& Text);

private:
    QNetworkAccessManager* FManager;
};
