#include "app/QV_Info.h"
#include "app/QV_Main.h"
#include "app/QV_Updates.h"
#include "platform/ScriptedDialogs.h"
#include "support/TempRegistry.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

TEST(UpdateList, FindsTheProgramsRecord)
{
    const struct { const char* Name; const char* Text; const char* Expected; } Cases[] = {
        {"Found", "Software-Liste\r\nheader\r\nXx12\ta\tb\t1.0\r\nSo93\tTessarine\tx\t13.0.2.0\tmore\r\n", "13.0.2.0"},
        {"LfOnly", "Software-Liste\nh\nSo93\ta\tb\t13.1.0.0\n", "13.1.0.0"},
        {"ThreeFields", "Software-Liste\nh\nSo93\ta\tb\n", ""},
        {"NoRecord", "Software-Liste\nh\nXx12\ta\tb\tc\n", "-"},
        {"RecordOnLineTwoIgnored", "Software-Liste\nSo93\ta\tb\t9.9\n", "-"},
        {"WrongHeader", "Something else\nh\nSo93\ta\tb\t13.9\n", "-"},
        {"Empty", "", ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(LatestVersionFromList(QString::fromLatin1(C.Text)), C.Expected);
    }
}

TEST(UpdateList, VersionsCompareNumberByNumber)
{
    EXPECT_GT(CompareVersions("13.0.10.1", "13.0.9.1"), 0);
    EXPECT_LT(CompareVersions("13.0.1.15610", "13.0.2.0"), 0);
    EXPECT_EQ(CompareVersions("13.0.1", "13.0.1.0"), 0);
    EXPECT_LT(CompareVersions("13.0.1.0", "14"), 0);
}

namespace {
// Answers every request on a loopback port with one fixed HTTP response.
class TTinyHttpServer
{
public:
    explicit TTinyHttpServer(QByteArray Response) : FResponse(std::move(Response))
    {
        QObject::connect(&FServer, &QTcpServer::newConnection, [this] {
            QTcpSocket* S = FServer.nextPendingConnection();
            QObject::connect(S, &QTcpSocket::readyRead, S, [this, S] {
                FRequest += S->readAll();
                if (FRequest.contains("\r\n\r\n")) {
                    S->write(FResponse);
                    S->disconnectFromHost();
                }
            });
        });
        FServer.listen(QHostAddress::LocalHost);
    }
    QString Address() const { return QString("http://127.0.0.1:%1").arg(FServer.serverPort()); }
    QByteArray Request() const { return FRequest; }

private:
    QTcpServer FServer;
    QByteArray FResponse;
    QByteArray FRequest;
};

QString RunCheck(const QString& Server)
{
    TUpdateCheck Check;
    QString Result = "(none)";
    QObject::connect(&Check, &TUpdateCheck::Finished, [&](const QString& T) { Result = T; });
    Check.Start(Server, 5000);
    QDeadlineTimer Deadline(10000);
    while (Result == "(none)" && !Deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return Result;
}
}

TEST(UpdateCheck, FetchesTheListAndDecodesItAsCodePage1252)
{
    const QByteArray Body = "Software-Liste\r\nK\xF6pfe\r\nSo93\tT\tx\t13.0.2.0\r\n";
    TTinyHttpServer Server("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(Body.size())
                           + "\r\nConnection: close\r\n\r\n" + Body);
    const QString Text = RunCheck(Server.Address());
    EXPECT_TRUE(Server.Request().startsWith("GET /WebserverData/Software.txt HTTP/1.1"));
    EXPECT_TRUE(Text.contains(QString::fromUtf8("Köpfe")));
    EXPECT_EQ(LatestVersionFromList(Text), "13.0.2.0");
}

TEST(UpdateCheck, HttpErrorOrNoServerGiveAnEmptyText)
{
    TTinyHttpServer Server("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(RunCheck(Server.Address()), QString());
    EXPECT_EQ(RunCheck("http://127.0.0.1:1"), QString());
}

TEST(HelpMenu, UpdateAnswersShowTheirMessages)
{
    TTempRegistry Registry;
    TMainForm Form;
    Form.CurrLanguage = "Englisch";
    TScriptedDialogsGuard Script;
    Script->Answers = {TModalResult::OK, TModalResult::OK, TModalResult::No};
    Form.UpdateCheckDone(QString());
    Form.UpdateCheckDone("Software-Liste\nh\nSo93\ta\tb\t13.0.1.0\n");
    Form.UpdateCheckDone("Software-Liste\nh\nSo93\ta\tb\t13.0.10.0\n");
    ASSERT_EQ(Script->Shown.size(), 3u);
    EXPECT_EQ(Script->Shown[0].Text, "Error retreaving data over internet!");
    EXPECT_EQ(Script->Shown[1].Text, "There is no update available!");
    EXPECT_EQ(Script->Shown[2].Text, "There is a newer version available: 13.0.10.0.\rDo you want to download it?");
    EXPECT_EQ(Script->Shown[2].Buttons, TMsgButtons::YesNo);
}

TEST(HelpMenu, AssociationIsWrittenOnceThenExplained)
{
    TTempRegistry Registry;
    QTemporaryDir Home;
    qputenv("XDG_DATA_HOME", (Home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (Home.path() + "/config").toLocal8Bit());
    QFile Existing(Home.path() + "/config/mimeapps.list");
    QDir().mkpath(Home.path() + "/config");
    ASSERT_TRUE(Existing.open(QIODevice::WriteOnly));
    Existing.write("[Default Applications]\ntext/plain=gedit.desktop;\naudio/midi=other.desktop;\n\n[Added Associations]\nx=y;\n");
    Existing.close();
    {
        TMainForm Form;
        Form.CurrLanguage = "Englisch";
        TScriptedDialogsGuard Script;
        Form.PMH_AssocWithMIDClick();
        EXPECT_TRUE(Script->Shown.empty());
        Form.PMH_AssocWithMIDClick();
        ASSERT_EQ(Script->Shown.size(), 1u);
        EXPECT_TRUE(Script->Shown[0].Text.startsWith("Please double click on \"My Computer\"\ror open"));
    }
    QFile List(Home.path() + "/config/mimeapps.list");
    ASSERT_TRUE(List.open(QIODevice::ReadOnly));
    const QString Text = QString::fromUtf8(List.readAll());
    EXPECT_TRUE(Text.contains("text/plain=gedit.desktop;"));
    EXPECT_TRUE(Text.contains("audio/midi=tessarine.desktop;"));
    EXPECT_FALSE(Text.contains("other.desktop"));
    EXPECT_TRUE(Text.contains("[Added Associations]\nx=y;"));
    EXPECT_TRUE(QFile::exists(Home.path() + "/data/applications/tessarine.desktop"));
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(HelpMenu, AboutBoxShowsVersionAndCloses)
{
    TTempRegistry Registry;
    TMainForm Form;
    Form.CurrLanguage = "Englisch";
    QString Caption, Version;
    QTimer::singleShot(0, [&] {
        auto* About = qobject_cast<TAboutForm*>(QApplication::activeModalWidget());
        ASSERT_NE(About, nullptr);
        Caption = About->windowTitle();
        Version = About->L_Version->text();
        About->grab().save(qEnvironmentVariable("TESSARINE_SCREENSHOTS", "/nonexistent") + "/about.png");
        About->Btn_OK->click();
    });
    Form.PMH_AboutClick();
    EXPECT_EQ(Caption, " about " + ProgramTitle + " x64");
    EXPECT_EQ(Version, Form.VersionString);
}
