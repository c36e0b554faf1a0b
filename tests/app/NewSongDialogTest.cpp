// The new-song dialog as the user sees it: its controls, captions in both languages, and what
// its two buttons leave in the main window.
#include "app/QV_Main.h"
#include "app/QV_Start.h"
#include "song/QV_NewMidiData.h"
#include "support/TempRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
QStringList Items(const QComboBox* Box)
{
    QStringList R;
    for (int I = 0; I < Box->count(); ++I)
        R << Box->itemText(I);
    return R;
}

void SaveScreenshot(QWidget& W, const QString& Name)
{
    const QString Dir = qEnvironmentVariable("TESSARINE_SCREENSHOTS");
    if (!Dir.isEmpty())
        W.grab().save(Dir + "/" + Name);
}

class NewSongDialog : public ::testing::Test
{
protected:
    TTempRegistry Registry;
    TApplicationObjects Objects;

    void SetUp() override { Objects.CreateAll(); }

    // A dialog made in Language, as the start makes it.
    std::unique_ptr<TNewMidiDataForm> MakeForm(const QString& Language)
    {
        MainForm->CurrLanguage = Language;
        return std::make_unique<TNewMidiDataForm>(MainForm, MainForm);
    }
};

TEST_F(NewSongDialog, EnglishControlsAndTheirStartValues)
{
    auto F = MakeForm("Englisch");
    EXPECT_EQ(F->windowTitle(), "New midi file");
    EXPECT_EQ(F->L_Resolution->text(), "Resolution");
    EXPECT_EQ(F->L_Taktart->text(), "Time Signature");
    EXPECT_EQ(F->L_Tempo->text(), "Tempo");
    EXPECT_EQ(F->Btn_Cancel->text(), "Cancel");
    EXPECT_EQ(F->Btn_OK->text(), "OK");
    EXPECT_EQ(Items(F->CB_Resolution), QStringList({"384", "480"}));
    EXPECT_EQ(F->CB_Resolution->currentIndex(), 0);
    EXPECT_EQ(Items(F->CB_TimeSignature), QStringList({"2/4", "3/4", "4/4", "6/8"}));
    EXPECT_EQ(F->CB_TimeSignature->currentIndex(), 2);
    EXPECT_EQ(F->E_Tempo->minimum(), 30);
    EXPECT_EQ(F->E_Tempo->maximum(), 500);
    EXPECT_EQ(F->E_Tempo->value(), 120);
    EXPECT_EQ(F->E_Tempo->findChild<QLineEdit*>()->maxLength(), 3);
    EXPECT_EQ(F->size(), QSize(250, 100));
    EXPECT_FALSE(F->windowFlags() & Qt::WindowCloseButtonHint);
    F->show();
    SaveScreenshot(*F, "newsong_en.png");

    // Typed tempos stay within the edit's limits.
    F->E_Tempo->setValue(1000);
    EXPECT_EQ(F->E_Tempo->value(), 500);
    F->E_Tempo->setValue(5);
    EXPECT_EQ(F->E_Tempo->value(), 30);

    // Tab order: tempo, metre, resolution, Cancel, OK.
    QList<QWidget*> Order;
    const QList<QWidget*> Controls = {F->E_Tempo, F->CB_TimeSignature, F->CB_Resolution, F->Btn_Cancel, F->Btn_OK};
    QWidget* W = F->E_Tempo;
    for (int I = 0; I < 20 && Order.size() < Controls.size(); ++I, W = W->nextInFocusChain())
        if (Controls.contains(W) && !Order.contains(W))
            Order << W;
    EXPECT_EQ(Order, Controls);
}

TEST_F(NewSongDialog, GermanCaptionsFromTheForm)
{
    auto F = MakeForm("Deutsch");
    EXPECT_EQ(F->windowTitle(), " neues Midifile");
    EXPECT_EQ(F->L_Resolution->text(), QString::fromUtf8("Auflösung"));
    EXPECT_EQ(F->L_Taktart->text(), "Taktart");
    EXPECT_EQ(F->L_Tempo->text(), "Tempo");
    EXPECT_EQ(F->Btn_Cancel->text(), "Abbrechen");
    F->show();
    SaveScreenshot(*F, "newsong_de.png");
}

TEST_F(NewSongDialog, CancelOnlyHides)
{
    auto F = MakeForm("Englisch");
    MainForm->MidiFileName = "old.mid";
    MainForm->L_FileName->setText("old.mid");
    F->CB_TimeSignature->setCurrentIndex(0);
    F->show();
    F->Btn_Cancel->click();
    EXPECT_FALSE(F->isVisible());
    EXPECT_EQ(MainForm->MidiFileName, "old.mid");
    EXPECT_EQ(MainForm->L_FileName->text(), "old.mid");
    EXPECT_EQ(MainForm->NumberOfSourceTracks, 0);
    // The choice stays for the next time the dialog opens.
    EXPECT_EQ(F->CB_TimeSignature->currentIndex(), 0);
}

TEST_F(NewSongDialog, OkNamesTheNewSongAndSetsTheFileMenu)
{
    for (const QString Language : {"Englisch", "Deutsch"}) {
        SCOPED_TRACE(Language.toStdString());
        auto F = MakeForm(Language);
        MainForm->MidiFileName = "old.mid";
        MainForm->VSTiInUse = true;
        MainForm->PMF_ExportWav->setEnabled(true);
        MainForm->PME_MidiLonger->setEnabled(true);
        F->show();
        F->Btn_OK->click();
        EXPECT_FALSE(F->isVisible());
        EXPECT_TRUE(MainForm->MidiFileName.isEmpty());
        EXPECT_EQ(MainForm->L_FileName->text(), Language == "Deutsch" ? "neues Midifile." : "new midi file.");
        const bool Loaded = MainForm->MidiFileLoaded;
        for (QAction* A : {MainForm->PMF_MidifileSave, MainForm->PMF_MidifileSaveAs, MainForm->PMF_ProjectSave,
                           MainForm->PMF_ProjectSaveAs, MainForm->PMF_Properties,
                           MainForm->PMF_AudioProduction->menuAction()})
            EXPECT_EQ(A->isEnabled(), Loaded) << A->objectName().toStdString();
        EXPECT_FALSE(MainForm->VSTiInUse);
        for (QAction* A : {MainForm->PMF_ExportMP3, MainForm->PMF_ExportWav, MainForm->PMF_MultiTrackExport,
                           MainForm->PME_MidiLonger})
            EXPECT_FALSE(A->isEnabled()) << A->objectName().toStdString();
    }
}
}
