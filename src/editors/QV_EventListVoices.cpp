#include "QV_EventListVoices.h"

#include "editors/QV_OrganFlutes.h"
#include "patches/QV_VoiceBrowsers.h"
#include "song/QV_SaveSupport.h"
#include "song/QV_SongFields.h"

#include <QStringList>
#include <algorithm>

namespace {
std::vector<int> Numbers(const QString& Text)
{
    std::vector<int> Out;
    for (const QString& N : Text.split(QChar(','), Qt::SkipEmptyParts))
        Out.push_back(N.trimmed().toInt());
    return Out;
}

// "drum part; MSB 86, 92; LSB 4; MSB 63 with LSB 32, 40" into the row's drum-kit cases.
void ReadDrumRule(const QString& Rule, TVoiceDispatch& Row)
{
    for (QString Case : Rule.split(QChar(';'), Qt::SkipEmptyParts)) {
        Case = Case.trimmed();
        if (Case == "drum part") {
            Row.DrumPart = true;
        } else if (Case.startsWith("MSB ") && Case.contains(" with LSB ")) {
            const qsizetype With = Case.indexOf(" with LSB ");
            Row.DrumMsbWithLsb = Case.mid(4, With - 4).trimmed().toInt();
            Row.DrumLsbsWithMsb = Numbers(Case.mid(With + 10));
        } else if (Case.startsWith("MSB ")) {
            Row.DrumMsbs = Numbers(Case.mid(4));
        } else if (Case.startsWith("LSB ")) {
            Row.DrumLsb = Case.mid(4).trimmed().toInt();
        } else {
            Q_ASSERT_X(Case == "-", "VoiceBrowsers.txt", "unknown drum-kit case");
        }
    }
}

bool Contains(const std::vector<int>& Values, int Value)
{
    return std::find(Values.begin(), Values.end(), Value) != Values.end();
}

// Organ-flute presets of the Tyros 3 in the order they are compared. "ClassicJazz" has the settings
// of "ClariBars" and comes later, so that name wins on this model.
const char* const Tyros3Flutes[] = {"BalladOrgan", "ClariBars", "ClassicJazz", "FullOrgan", "FunkOrgan",
                                    "GospelTruth", "JazzSquabble", "LatinSpin", "OrganPops", "PadOrgan",
                                    "ReggaeBars", "RichBars", "RockOrgan", "ShadyBars", "SoulBars",
                                    "SoulPercussion", "StringBars", "TrumpetBars", "USDSmile", "WarmTheatre"};

const TOrganFlutePreset* PresetNamed(const QString& Name)
{
    const QString Source = Name == "ClassicJazz" ? QStringLiteral("ClariBars") : Name;
    for (const TOrganFlutePreset& P : OrganFlutePresets())
        if (P.Name == Source)
            return &P;
    return nullptr;
}

// Bank 0/126, program 17 on a Tyros 3 (Value 54), 4 (62) or 5 (74): the channel's organ-flute
// message named by preset, "OrganFlutes" when it has none or matches none.
QString OrganFluteName(const TSongFields& Song, int Value, int Channel)
{
    QString Text = QStringLiteral("OrganFlutes");
    const PtrMidiEvent Sysex = Song.TyrosOrganFluteSysexs[static_cast<std::size_t>(Channel)];
    if (!Sysex)
        return Text;
    if (Value == 54) {
        for (const char* Name : Tyros3Flutes)
            if (const TOrganFlutePreset* P = PresetNamed(Name); P && OrganFluteMatches(Sysex->Meta, P->Settings))
                Text = Name;
    } else {
        for (const TOrganFlutePreset& P : OrganFlutePresets())
            if (OrganFluteMatches(Sysex->Meta, P.Settings))
                Text = P.Name + " (OrganFlutes)";
    }
    return Text;
}
}

const std::vector<TVoiceDispatch>& VoiceDispatchTable()
{
    static const std::vector<TVoiceDispatch> Table = [] {
        std::vector<TVoiceDispatch> Rows(109);
        for (const QList<QByteArray>& F : ReadDataRows(QStringLiteral(":/editors/data/VoiceBrowsers.txt"), 5)) {
            const int Value = F[0].toInt();
            Q_ASSERT(Value >= 0 && Value < 109);
            if (Value < 0 || Value >= 109)
                continue;
            TVoiceDispatch& Row = Rows[static_cast<std::size_t>(Value)];
            Row.Value = Value;
            Row.Model = QString::fromUtf8(F[1]);
            Row.BrowserClass = QString::fromLatin1(F[2]);
            Row.VoiceOperation = QString::fromLatin1(F[3]);
            ReadDrumRule(QString::fromLatin1(F[4]), Row);
        }
        return Rows;
    }();
    return Table;
}

const TVoiceDispatch& VoiceDispatchOf(int Value)
{
    const auto& Table = VoiceDispatchTable();
    return Table[static_cast<std::size_t>(DispatchValue(Value))];
}

bool AsksForDrumKit(const TVoiceDispatch& Row, int Channel, int DrumPartMark, int Msb, int Lsb)
{
    return Channel == 9 || (Row.DrumPart && DrumPartMark != 0) || Contains(Row.DrumMsbs, Msb)
           || (Row.DrumLsb >= 0 && Lsb == Row.DrumLsb)
           || (Row.DrumMsbWithLsb >= 0 && Msb == Row.DrumMsbWithLsb && Contains(Row.DrumLsbsWithMsb, Lsb));
}

bool OrganFluteMatches(const std::string& Meta, const std::string& Settings)
{
    return !Settings.empty() && Meta.find(Settings) == 10;
}

QString EventPatchName(const TSongFields& Song, std::int8_t Msb, std::int8_t Lsb, const TypMidiEvent& Event)
{
    const int Program = Event.Value[1];
    // The prompter's remote control: bank MSB 77 at the song start. Without a bank LSB the position
    // counts from LSB 0, so the number stays 1 to 12,828.
    if (Msb == 77 && Event.Position < 10) {
        const int Number = std::max<int>(Lsb, 0) * 100 + Program + 1;
        return Song.Tr(QStringLiteral("Tellvox Fernbedienung für Position "),
                       QStringLiteral("Tellvox remote control for position "))
               + QString::number(Number);
    }
    const int Channel = Event.Channel();
    const int Value = Song.MidiRouting[static_cast<std::size_t>(std::min(ChannelPort(Channel), 99))].InstrumValue;
    const TVoiceDispatch& Row = VoiceDispatchOf(Value);
    TVoiceBrowserNames* Browser = VoiceBrowserInstance(Row.Value);
    if (!Browser)
        return {};
    const auto Patch = static_cast<std::int8_t>(Program);
    if (AsksForDrumKit(Row, Channel, Song.MidiData[static_cast<std::size_t>(Channel)].DrumPart, Msb, Lsb))
        return Browser->DrumsChangeName(Msb, Lsb, Patch);
    const bool Tyros345 = Row.Value == 54 || Row.Value == 62 || Row.Value == 74;
    if (Tyros345 && Msb == 0 && Lsb == 126 && Program == 16 && Song.AutoSysex && Song.YamahaDSPsEnabled)
        return OrganFluteName(Song, Row.Value, Channel);
    return Browser->ProgramChangeName(Msb, Lsb, Patch);
}
