// The event list's commit of a meta event's type and value.
#include "QV_ListEditor_Commit.h"

#include "app/QV_Settings.h"
#include "editors/QV_CellEditTexts.h"
#include "editors/QV_EventDescribe.h"
#include "editors/QV_EventListModel.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_ProgramTitle.h"
#include "song/QV_SongFields.h"
#include "song/QV_SongNotifier.h"

#include <QComboBox>
#include <QLocale>

namespace {
struct TMetaDefault
{
    int Type;
    const char* Name;
    const char* Text;   // the value text, which is also the data of the text types
    std::string_view Data;
};

// A new type's name, value text and data; the text types store their value text.
constexpr TMetaDefault MetaDefaults[] = {
    {1, "Text", "**** ", {}},
    {2, "Copyright info", "****", {}},
    {3, "Track name", "****", {}},
    {4, "Instrument name", "****", {}},
    {5, "Lyrics", "**** ", {}},
    {6, "Marker", "KWLX_Scroll", {}},
    {7, "Cue Point", "****", {}},
    {8, "Program Name", "****", {}},
    {9, "Device Name", "****", {}},
    {75, "Miditemp MP11 Meta", "****", {}},
    {81, "Tempo", "120", {"\x07\xA1\x20", 3}},
    {88, "Time signature", "4/4", {"\x04\x02\x18\x08", 4}},
    {89, "Key signature", "C", {"\x00\x00", 2}},
    {127, "XF chord", "C", {"\x43\x7B\x01\x31\x00\x7F\x7F", 7}},
};
}

void TEventListForm::TCellCommit::TempoMapChanged(int Row, bool BarDisplay)
{
    if (MidiFunctions)
        MidiFunctions->UpdateTimeZoneData();
    ShowTempoAt(S, PlayerTime(), BarDisplay);
    F.PostRefresh(F.Cell(Row, 1));
}

// --- Block 5: meta event type ---

TEventListForm::TCellCommit::TEnd TEventListForm::TCellCommit::MetaType()
{
    int& Guard = F.EditMetaEventOnRow;
    if (!Due(Guard))
        return Next;
    const int Row = Guard;
    if (Unchanged(Guard, F.EditMetaEventPrev, 5))
        return Stop;
    FindEditedEvent(Row);
    if (!Event || Event->Command != 0xFF) {
        LookupFailed("Fehler beim Suchen des Midi-Befehls um Meta-Event-Typ zu ändern.",
                     "Error searching for midi event to change the meta event type.");
        Guard = 0;
        return Next;
    }
    bool Ok = false;
    const int Type = F.Cell(Row, 5).toInt(&Ok);
    const TMetaDefault* Default = nullptr;
    for (const TMetaDefault& D : MetaDefaults)
        if (Ok && D.Type == Type)
            Default = &D;
    if (!Default) {
        F.SetCell(Row, 5, F.EditMetaEventPrev);
        Guard = 0;
        return Next;
    }
    S.MarkChanged();
    const int OldType = Event->MType;
    F.SetCell(Row, 6, Type == 127 && German ? QStringLiteral("XF-Akkord") : QString::fromLatin1(Default->Name));
    F.SetCell(Row, 7, QString::fromLatin1(Default->Text));
    {
        TSongLockGuard Lock(S.SongLock);
        Event->Meta = Default->Data.empty() ? std::string(Default->Text) : std::string(Default->Data);
        Event->DLength = static_cast<std::int32_t>(Event->Meta.size());
        // The type first: the tempo map is read from the events' types.
        Event->MType = static_cast<std::int8_t>(Type);
    }
    if (Type == 3)
        emit S.Notifier().TrackNamesChanged();
    // A tempo or time signature that becomes another type leaves the tempo map as well.
    if (Type == 81 || Type == 88 || OldType == 81 || OldType == 88)
        TempoMapChanged(Row, Type == 88);
    if (Type == 127)
        ++S.XF_ChordsArrayElements;
    if (Type == 5 || Type == 127)
        emit S.Notifier().LyricsChanged();
    Guard = 0;
    return Next;
}

// --- Block 10: meta event value ---

TEventListForm::TCellCommit::TEnd TEventListForm::TCellCommit::MetaValue()
{
    int& Guard = F.EditMetaValueOnRow;
    if (!Due(Guard))
        return Next;
    const int Row = Guard;
    if (Unchanged(Guard, F.EditMetaValuePrev, 7))
        return Stop;
    FindEditedEvent(Row);
    const auto Done = [&] {
        Guard = 0;
        return Next;
    };
    if (!Event || Event->Command != 0xFF) {
        LookupFailed("Fehler beim Suchen des Midi-Befehls um Meta-Event-Wert zu ändern.",
                     "Error searching for midi event to change the meta event value.");
        return Done();
    }
    S.MarkChanged();
    if (F.Cell(Row, 5).toInt() != Event->MType) {
        LookupFailed("Fehler beim Suchen des Midi-Befehls um Meta-Event-Wert zu ändern.",
                     "Error searching for midi event to change the meta event value.");
        return Done();
    }
    QString Text = F.Cell(Row, 7);
    const int Type = Event->MType;
    const auto Restore = [&] { F.SetCell(Row, 7, F.EditMetaValuePrev); };
    const auto Store = [&](std::string Data) {
        TSongLockGuard Lock(S.SongLock);
        Event->DLength = static_cast<std::int32_t>(Data.size());
        Event->Meta = std::move(Data);
    };
    const bool TextType = (Type >= 1 && Type <= 9) || Type == 75;
    // An event without data counts as switched off: the list and the writers would drop it.
    if (TextType && Text.isEmpty()) {
        Restore();
        return Done();
    }
    switch (Type) {
    case 1: case 2: case 6: case 7: case 8: case 9:
        Store(EncodeCp1252(Text));
        break;
    case 3:
        Store(EncodeCp1252(Text));
        if (TMyTrack* T = Track())
            T->TrkName = Text;
        emit S.Notifier().TrackNamesChanged();
        break;
    case 4:
        Store(EncodeCp1252(Text));
        if (Text.toLower().startsWith("qvx_ignore")) {
            if (S.MidiFileFormat != 0) {
                if (TMyTrack* T = Track())
                    T->TrkIgnore = true;
            } else {
                ShowMessage(&F,
                            Tr("Dieser Befehl ist nur für Midifiles im Format 1 sinnvoll!",
                               "This setting is on for midifiles in Format 1 usefull!"),
                            ApplicationTitle());
            }
        }
        break;
    case 5:
        Store(LyricBytes(Text));
        emit S.Notifier().LyricsChanged();
        break;
    case 75:
        if (!IsHexText(Text) || HexGroups(Text).isEmpty()) {
            InvalidInput(7);
            Restore();
        } else {
            Store(HexTextToBytes(Text));
        }
        break;
    case 81: {
        bool Ok = false;
        float Bpm = QLocale().toFloat(Text, &Ok);
        if (!Ok)
            Bpm = QLocale::c().toFloat(Text, &Ok);
        const auto Data = Ok ? TempoBytes(Bpm) : std::nullopt;
        if (Data) {
            Store(*Data);
            TempoMapChanged(Row, false);
        } else {
            Restore();
        }
        emit S.Notifier().LyricsChanged();
        break;
    }
    case 88: {
        const TTimeSignature Sign = ReadTimeSignatureText(Text);
        if (Sign.Error != 0) {
            InvalidInput(Sign.Error);
            Restore();
        } else {
            Store(Sign.Data);
            TempoMapChanged(Row, true);
        }
        break;
    }
    case 89: {
        const std::string Data = KeySignatureBytes(Text);
        Store(Data);
        const std::size_t List = S.MidiFileFormat == 0 ? 0 : static_cast<std::size_t>(F.CB_TrackList->currentIndex());
        if (List < S.KeySignArray.size()) {
            TKeySignArray& Keys = S.KeySignArray[List];
            const int N = std::min<int>(Keys.Elements, static_cast<int>(Keys.ValArray.size()));
            for (int I = 0; I < N; ++I)
                if (Keys.ValArray[static_cast<std::size_t>(I)].MidiEvent == Event) {
                    Keys.ValArray[static_cast<std::size_t>(I)].SF = static_cast<std::uint8_t>(Data[0]);
                    break;
                }
        }
        break;
    }
    case 127:
        if (Text.isEmpty()) {
            Restore();
        } else if (F.Cell(Row, 6).startsWith("XF") && Text.size() < 7) {
            const auto Data = XFChordBytes(Text, F.FSettings && F.FSettings->UseGermanChords);
            if (!Data) {
                Restore();
            } else {
                Store(*Data);
                TDescribeSettings D;
                D.German = German;
                D.GermanChords = F.FSettings && F.FSettings->UseGermanChords;
                F.SetCell(Row, 7,
                          XFChordName({reinterpret_cast<const std::uint8_t*>(Data->data()), Data->size()}, D));
            }
        } else if (!IsHexText(Text) || HexGroups(Text).isEmpty()) {
            InvalidInput(7);
            Restore();
        } else {
            F.SetCell(Row, 6, QStringLiteral("Seq.specific"));
            std::string Data = SequencerTextToBytes(Text);
            if (Data.empty())
                Restore();
            else
                Store(std::move(Data));
        }
        if (!F.FSettings || F.FSettings->ShowXFChords)
            emit S.Notifier().LyricsChanged();
        break;
    default:
        break;
    }
    return Done();
}
