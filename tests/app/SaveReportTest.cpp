// Who tells the user about a failed save: the File menu's commands show the writer's message; the
// automatic backup shows nothing and tries again later.
#include "CommandsFixture.h"
#include "support/SmfBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
class SaveReport : public TCommandsFixture
{
protected:
    QTemporaryDir Dir;

    // Opens a one-note song of file format 0 or 1 saved under Name.
    void OpenSong(const QString& Name, std::uint16_t Format)
    {
        TSmfBuilder Builder(480, Format);
        if (Format == 1)   // a tempo track first: a single track is read as a format 0 song
            Builder.Track(TTrackBytes().Meta(0, 0x03, "Song").End(0));
        const TBytes Bytes = Builder.Track(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(480, {0x80, 60, 0}).End(0)).Bytes();
        QFile F(Dir.filePath(Name));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<qint64>(Bytes.size()));
        F.close();
        Form->DoOpenMidifile(F.fileName());
        ASSERT_TRUE(Form->MidiFileLoaded);
        Script->Shown.clear();
    }
};
}

TEST_F(SaveReport, SaveCommandsShowTheWritersMessage)
{
    const struct
    {
        const char* Name;
        std::uint16_t Format;
        bool Project;
        QString Blocked;   // target made a folder so that it cannot be replaced
        QString Text;
    } Cases[] = {
        {"Format1", 1, false, "a.mid", "Error saving the midifile \"%1\"!"},
        {"Format0", 0, false, "b.mid", "Error rewriting the midi file \"%1\"!"},
        {"Project", 1, true, "c.qvp", "Error saving the midifile \"%1\"!"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString Target = Dir.filePath(C.Blocked);
        OpenSong(QFileInfo(C.Blocked).completeBaseName() + ".mid", C.Format);
        QFile::remove(Target);   // the song's own file, when it is the target
        ASSERT_TRUE(QDir().mkpath(Target));
        if (C.Project)
            Form->PMF_ProjectSaveClick();
        else
            Form->PMF_MidifileSaveClick();
        ASSERT_EQ(Script->Shown.size(), 1u);
        EXPECT_EQ(Script->Shown[0].Text, C.Text.arg(Target));
        EXPECT_EQ(Script->Shown[0].Caption, "Warning");
        EXPECT_EQ(Script->Shown[0].Icon, TMsgIcon::Warning);
        EXPECT_TRUE(QFileInfo(Target).isDir());
    }
}

TEST_F(SaveReport, FailedBackupShowsNothingAndTriesAgain)
{
    OpenSong("Waltz.mid", 1);
    Form->WindowsTempPath = Dir.path() + "/";
    Form->MidiFileName = Dir.filePath(QString(300, 'w') + ".mid");   // a backup name too long to create
    Form->AutoBackupChanged = true;
    Form->AutoBackupTimerTimer();
    EXPECT_TRUE(Script->Shown.empty());
    EXPECT_TRUE(Form->AutoBackupChanged);
    EXPECT_TRUE(QDir(Dir.filePath("Tessarine")).entryList(QDir::Files).isEmpty());
}
