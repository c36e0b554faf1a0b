#include "QV_DrumKitForm.h"

#include "drums/QV_DrumNRPN.h"
#include "patches/QV_VoiceTables.h"
#include "song/QV_MidiFunctions.h"
#include "platform/WindowUnits.h"
#include "song/QV_SongFields.h"
#include "ui/QV_FormKit.h"

#include <QLabel>
#include <QSlider>
#include <algorithm>

namespace {
// The kit's labels are one row high and silver.
QLabel* KitLabel(QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W)
{
    QLabel* L = NewLabel(Parent, Name, Caption, X, Y, W, 18);
    SetFontColor(L, BgrColor(0xC0C0C0));
    return L;
}
}

TDrumKitForm::TDrumKitForm(const TDrumKitProfile& Profile, TSongFields* Song, QWidget* Parent)
    : QWidget(Parent), Profile(Profile), Song(Song)
{
    setObjectName(Profile.ObjectName);
    setWindowFlags(Qt::Tool);
    RowNote.fill(-1);

    Panel_Ambient = Placed(new QWidget(this), "Panel_Ambient", 0, 0, 420, 0);
    KitLabel(Panel_Ambient, "L_AmbientDepth", "Ambient Depth", 8, 5, 100);
    Dr_AmbientDepth = Placed(new QSlider(Qt::Horizontal, Panel_Ambient), "Dr_AmbientDepth", 110, 5, 240, 18);
    Dr_AmbientDepth->setRange(0, 127);
    L_AmbientDepthValue = KitLabel(Panel_Ambient, "L_AmbientDepthValue", "0", 360, 5, 40);

    L_DrumSetName = KitLabel(this, "L_DrumSetName", QString(), 8, 8, 260);
    L_MidiChannel = KitLabel(this, "L_MidiChannel", QString(), 280, 8, 60);
    L_Reset = KitLabel(this, "L_Reset", "Reset", 8, 40, 50);
    L_Solo = KitLabel(this, "L_Solo", "Solo", 60, 40, 50);
    Switch = KitLabel(this, "Switch", ">>", 380, 40, 30);
    Switch->setProperty("Tag", 0);
    L_Velocity = KitLabel(this, "L_Velocity", "Velocity", 68, 70, 70);
    L_Level = KitLabel(this, "L_Level", "Level", 150, 70, 50);
    L_LowPass = KitLabel(this, "L_LowPass", "LowPass", 200, 70, 60);
    L_Pitch = KitLabel(this, "L_Pitch", "Pitch", 260, 70, 50);
    L_Reverb = KitLabel(this, "L_Reverb", "Reverb", 310, 70, 60);
    for (int R = 0; R < Rows; ++R) {
        const QString N = QString::number(R).rightJustified(2, '0');
        const int Y = 96 + 23 * R;
        L_DrumName[R] = KitLabel(this, "L_DrumName" + N, QString(), 8, Y, 120);
        TB_Velocity[R] = Placed(new QSlider(Qt::Horizontal, this), "TB_Velocity" + N, 130, Y, 200, 18);
        TB_Velocity[R]->setRange(0, 127);
        L_Velocities[R] = KitLabel(this, "L_Velocity" + N, "0", 335, Y, 30);
        Peak[R] = KitLabel(this, "Peak" + N, QString(), 370, Y + 4, 10);
        Peak[R]->setProperty("Lit", false);
        for (QWidget* W : {static_cast<QWidget*>(L_DrumName[R]), static_cast<QWidget*>(TB_Velocity[R]),
                           static_cast<QWidget*>(L_Velocities[R]), static_cast<QWidget*>(Peak[R])})
            W->hide();
    }
    connect(Dr_AmbientDepth, &QSlider::valueChanged, this, &TDrumKitForm::Dr_AmbientDepthChange);
}

int TDrumKitForm::DPICalc(int cNumber) const
{
    return DPICalcFor(*this, cNumber);
}

int TDrumKitForm::Page() const
{
    return Switch->property("Tag").toInt();
}

void TDrumKitForm::ReadAndRemoveDrumsNRPNsRPNs()
{
    if (!Song || DrumMidiChannel > 15)
        return;
    TDrumNRPNReading How;
    if (Profile.MainWindow) {
        How.UpToTick = Song->TickPositionOfFirstNote;
        How.RemoveDataEntryLsb = true;
        How.SetupBlockAt = DrumSetupBlockTick(*Song, DrumMidiChannel);
    }
    ::ReadAndRemoveDrumsNRPNsRPNs(*Song, DrumMidiChannel, How);
}

void TDrumKitForm::InsertDrumsNRPNsRPNs()
{
    if (Song && DrumMidiChannel <= 15)
        ::InsertDrumsNRPNsRPNs(*Song, MidiFunctions, DrumMidiChannel, DrumTrackNumber);
}

void TDrumKitForm::UpdateDrumsNames(int Ctrl00, int Ctrl32, int Patch)
{
    if (!Song || DrumMidiChannel > 15)
        return;
    if (Ctrl00 == LastCtrl00 && Ctrl32 == LastCtrl32 && Patch == LastPatch && Page() == LastPage && !ForceUpdate)
        return;
    ForceUpdate = false;
    LastCtrl00 = static_cast<std::int8_t>(Ctrl00);
    LastCtrl32 = static_cast<std::int8_t>(Ctrl32);
    LastPatch = static_cast<std::int8_t>(Patch);
    LastPage = Page();
    auto& Drums = Song->MidiData[DrumMidiChannel].DrumArray;
    if (KitNames) {
        const TDrumSetNames Names = KitNames(DrumMidiChannel, Ctrl00, Ctrl32, Patch);
        DrumSetName = Names.KitName;
        for (std::size_t N = 0; N < Drums.size(); ++N)
            Drums[N].Name = Names.Notes[N];
    } else {
        DrumSetName = Song->PatchName(DrumMidiChannel);
    }
    L_DrumSetName->setText(DrumSetName);
    std::vector<int> Used;
    for (int N = 0; N < 128; ++N)
        if (Drums[N].Active && Drums[N].MeanVelocity > 0)
            Used.push_back(N);
    for (int R = 0; R < Rows; ++R) {
        const std::size_t At = static_cast<std::size_t>(LastPage * Rows + R);
        RowNote[R] = At < Used.size() ? Used[At] : -1;
        const bool Shown = RowNote[R] >= 0;
        if (Shown) {
            const QString& Name = Drums[RowNote[R]].Name;
            L_DrumName[R]->setText(QString::number(RowNote[R]) + (Name.isEmpty() ? QString() : " " + Name));
        }
        for (QWidget* W : {static_cast<QWidget*>(L_DrumName[R]), static_cast<QWidget*>(TB_Velocity[R]),
                           static_cast<QWidget*>(L_Velocities[R]), static_cast<QWidget*>(Peak[R])})
            W->setVisible(Shown);
    }
}

void TDrumKitForm::UpdateDrumsVelocity()
{
    if (!Song || DrumMidiChannel > 15)
        return;
    UpdatingSliders = true;
    const auto& Drums = Song->MidiData[DrumMidiChannel].DrumArray;
    for (int R = 0; R < Rows; ++R) {
        if (RowNote[R] < 0)
            continue;
        const TDrumsRec& D = Drums[RowNote[R]];
        const int Velocity = D.MeanVelocity + D.DeltaVelocity;
        TB_Velocity[R]->setValue(Velocity);
        L_Velocities[R]->setText(QString::number(Velocity));
    }
    UpdatingSliders = false;
}

void TDrumKitForm::Dr_AmbientDepthChange(int Value)
{
    L_AmbientDepthValue->setText(QString::number(Value));
    if (!Song || DrumMidiChannel > 15)
        return;
    // While the load sets the slider the event carries a display mark and keeps its value.
    const PtrMidiEvent E = Song->Genos2AmbientDrumsDepth[DrumMidiChannel];
    if (!E || E->ValueOrg[1] == 1 || E->Meta.size() < 7)
        return;
    E->Meta[6] = static_cast<char>(Value & 0x7F);
    Song->MarkChanged();
}

#include "moc_QV_DrumKitForm.cpp"
