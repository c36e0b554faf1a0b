// Channel 10's first bank select and program change, repaired so that the instrument model on its
// port gets a drum-kit choice it understands. Only the anchored first events change; no event is
// added or removed.
#include "QV_Main.h"

#include "app/QV_DrumTables.h"

#include <QLabel>
#include <initializer_list>

namespace {
bool In(int Value, std::initializer_list<int> Set)
{
    for (const int V : Set)
        if (V == Value)
            return true;
    return false;
}

bool Between(int Value, int From, int To)
{
    return From <= Value && Value <= To;
}

enum class TSwitch { Keep, On, Off };

// The three anchored first events of channel 10 and the operations of the repair rules. Each
// operation acts only on an event that exists; a missing event's value reads -1.
class TDrumChannelRepair
{
public:
    explicit TDrumChannelRepair(TMidiChannelData& Data) : D(Data) {}

    bool HasMsb() const { return D.CtrlArray[0].Event != nullptr; }
    bool HasLsb() const { return D.CtrlArray[32].Event != nullptr; }
    bool HasProgram() const { return D.PatchEvent != nullptr; }
    int m() const { return Read(D.CtrlArray[0]); }
    int l() const { return Read(D.CtrlArray[32]); }
    int p() const { return HasProgram() ? D.Patch : -1; }

    void Msb(int X, TSwitch S = TSwitch::Keep) { Set(D.CtrlArray[0], X, S); }
    void Lsb(int X, TSwitch S = TSwitch::Keep) { Set(D.CtrlArray[32], X, S); }
    void Program(int X, TSwitch S = TSwitch::Keep)
    {
        const PtrMidiEvent E = D.PatchEvent;
        if (!E)
            return;
        D.Patch = static_cast<std::int8_t>(X);
        E->Value[1] = E->ValueOrg[1] = static_cast<std::uint8_t>(X);
        if (S == TSwitch::On)
            E->DLength = 2;
    }
    // A Korg bank MSB of 120 with a drum LSB keeps the first 64 kits; other LSBs become 0 and the
    // program goes through the model's table.
    void KorgKit(std::initializer_list<int> DrumLsbs, const QString& Table)
    {
        if (!HasLsb())
            return;
        if (In(l(), DrumLsbs)) {
            if (p() > 63)
                Program(0);
        } else {
            Lsb(0);
            if (HasProgram())
                Program(MapDrumProgram(Table, p()));
        }
    }

    static int Read(const TCtrlRec& R) { return R.Event ? R.Value : -1; }
    static void Set(TCtrlRec& R, int X, TSwitch S)
    {
        const PtrMidiEvent E = R.Event;
        if (!E)
            return;
        R.Value = static_cast<std::uint8_t>(X);
        E->Value[2] = E->ValueOrg[2] = static_cast<std::uint8_t>(X);
        if (S == TSwitch::On) {
            if (E->Command == 0xFF && E->DType == 2 && !E->Meta.empty()) {
                E->Command = static_cast<std::uint8_t>(E->Meta[0]);   // a switched-off record comes back
                E->Meta.clear();
                E->DType = 1;
                E->MType = -1;
            }
            E->DLength = 3;
        } else if (S == TSwitch::Off) {
            E->DLength = 0;
        }
    }

private:
    TMidiChannelData& D;
};
}

void TMainForm::RepairDrumChannel()
{
    TSongLockGuard Lock(SongLock);
    TDrumChannelRepair R(MidiData[9]);
    const int M = ChannelInstrument(9);
    constexpr TSwitch On = TSwitch::On;
    constexpr TSwitch Off = TSwitch::Off;

    if (In(M, {5, 6, 7, 8, 19})) {
        if (R.m() != 126)
            R.Msb(127, On);
        R.Lsb(0);
    } else if (In(M, {26, 51, 69})) {
        if (R.HasMsb()) {
            if (R.m() == 63) {
                if (R.l() != 40)
                    R.Lsb(32, On);
            } else {
                R.Msb(127, On);
                R.Lsb(0);
            }
        } else {
            R.Lsb(0);
        }
    } else if (In(M, {9, 31, 54, 62})) {
        if (!In(R.m(), {62, 120, 126}))
            R.Msb(127, On);
        R.Lsb(0);
    } else if (In(M, {33, 34})) {
        if (R.m() != 63)
            R.Msb(127, On);
        if (R.m() != 63)
            R.Lsb(0, On);
        if (R.m() == 63 && R.l() != 40)
            R.Lsb(0, On);
    } else if (In(M, {18, 41, 59, 70, 80})) {
        if (!In(R.m(), {120, 126}))
            R.Msb(127, On);
        R.Lsb(0);
    } else if (M == 24) {
        if (R.m() != 0)
            R.Msb(0);
        R.Lsb(4, On);
    } else if (In(M, {13, 28})) {
        if (R.HasMsb() && R.m() == 0) {
            R.Msb(15, On);
            static constexpr int Kits[][2] = {{0, 88}, {8, 89}, {16, 90}, {24, 91}, {25, 92}, {32, 93}, {40, 94}, {48, 95}};
            int Program = R.p();
            for (const auto& K : Kits)
                if (K[0] == R.p())
                    Program = K[1];
            R.Program(Program, On);
        }
    } else if (In(M, {14, 48})) {
        if (R.m() != 120)
            R.Msb(120, On);
        R.KorgKit({64, 68, 70}, "Pa1X");
    } else if (In(M, {36, 37})) {
        if (R.m() != 120)
            R.Msb(120, On);
        R.KorgKit({64}, "Pa80");
    } else if (In(M, {42, 43})) {
        if (R.m() != 120)
            R.Msb(120, On);
        R.KorgKit({64}, "Pa800");
    } else if (In(M, {45, 68})) {
        if (!In(R.m(), {86, 92, 120}))
            R.Msb(120, On);
    } else if (M == 52) {
        if (R.m() != 120)
            R.Msb(120, On);
        R.KorgKit({64}, "Pa500");
    } else if (M == 53) {
        if (R.m() != 38)
            R.Msb(120, On);
        R.Lsb(0);
    } else if (M == 61) {
        if (R.m() != 86)
            R.Msb(120, On);
        R.Lsb(0);
    } else if (M == 63) {
        if (!In(R.m(), {120, 127}))
            R.Msb(120, On);
        R.Lsb(0, On);
    } else if (In(M, {64, 75})) {
        if (R.HasMsb()) {
            if (XGSystemOnPresentOnLoad)
                R.Msb(127, On);
            else if (R.m() != 120)
                R.Msb(120, On);
        }
        if (R.HasLsb() && !Between(R.l(), 64, 67)) {
            R.Lsb(0);
            const int P = R.p();
            if (In(P, {29, 47, 61, 62, 63, 70, 71, 78, 79, 91, 92, 102}) || Between(P, 52, 55) || Between(P, 83, 87)
                || Between(P, 111, 116))
                R.Program(0);
        }
    } else if (In(M, {65, 66, 77, 81, 85, 86, 93, 107})) {
        R.Msb(0, On);
        R.Lsb(0, On);
    } else if (M == 71) {
        if (!In(R.m(), {86, 88, 92, 96, 120}))
            R.Msb(120, On);
    } else if (M == 72) {
        if (R.m() != 111)
            R.Msb(111, On);
    } else if (M == 74) {
        if (R.HasMsb()) {
            if (!In(R.m(), {62, 120, 126}))
                R.Msb(127, On);
            if (In(R.m(), {120, 126, 127}))
                R.Lsb(0);
        } else {
            R.Lsb(0);
        }
    } else if (M == 78) {
        if (KorgKronosSetToGM2) {
            KorgKronosSetToGM2 = false;
            L3_ActiveInstrument->setStyleSheet(QString());   // the form's colour gives way to this one
            SetFontColor(L3_ActiveInstrument, BgrColor(0xC0C0C0));
            for (int C = 0; C < 16; ++C) {
                if (!MidiData[C].Active)
                    continue;
                if (C != 9) {
                    TDrumChannelRepair::Set(MidiData[C].CtrlArray[0], 121, On);
                } else {
                    R.Msb(120, On);
                    R.Lsb(0, On);
                }
            }
        }
    } else if (In(M, {82, 103})) {
        const bool StyleDrums = R.m() == 99 && R.p() == 126;
        if (R.HasMsb()) {
            if (XGSystemOnPresentOnLoad)
                R.Msb(127, On);
            else if (!In(R.m(), {100, 120}) && !StyleDrums)
                R.Msb(120, On);
        }
        if (R.HasLsb() && !Between(R.l(), 64, 69) && !(R.m() == 99 && R.p() == 126))
            R.Lsb(0);
    } else if (In(M, {87, 97})) {
        if (R.HasMsb()) {
            if (!In(R.m(), {62, 120, 126}))
                R.Msb(127, On);
            if (In(R.m(), {120, 126}))
                R.Lsb(0);
            if (R.m() == 127 && R.l() != 8)
                R.Lsb(0);
        } else {
            R.Lsb(0);
        }
    } else if (In(M, {90, 91})) {
        if (R.HasMsb()) {
            if (XGSystemOnPresentOnLoad)
                R.Msb(127, On);
            if (!In(R.m(), {120, 127}))
                R.Msb(120, On);
        }
        if (R.HasLsb() && !Between(R.l(), 64, 67))
            R.Lsb(0);
    } else if (M == 94) {
        if (R.m() != 63)
            R.Msb(63, On);
        if (R.l() == 0)
            R.Lsb(0, On);
        if (R.HasProgram() && !In(R.p(), {79, 80, 81}))
            R.Program(79);
    } else if (In(M, {98, 99, 105})) {
        if (R.m() != 0)
            R.Msb(0, Off);
        if (!Between(R.l(), 0, 7))
            R.Lsb(0, On);
        const int P = R.p();
        if (R.HasProgram()
            && (In(P, {15, 51, 52, 54, 55}) || Between(P, 19, 23) || Between(P, 35, 39) || Between(P, 42, 47)
                || Between(P, 57, 126)))
            R.Program(0);
    } else if (M == 100) {
        if (!In(R.m(), {0, 1}))
            R.Msb(0, On);
        R.Lsb(0, Off);
    } else if (M == 102) {
        if (!In(R.m(), {120, 126, 127}))
            R.Msb(0, On);
        R.Lsb(0, Off);
    } else if (In(M, {106, 108})) {
        if (R.HasMsb()) {
            if (!In(R.m(), {62, 120, 126}))
                R.Msb(127, On);
            if (R.m() == 120)
                R.Lsb(0);
            if (R.m() == 126 && !In(R.l(), {0, 1}))
                R.Lsb(0);
            if (R.m() == 127 && !In(R.l(), {8, 9}))
                R.Lsb(0);
        } else {
            R.Lsb(0);
        }
    }
}
