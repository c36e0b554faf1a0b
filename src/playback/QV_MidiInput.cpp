// MIDI input: the queue between the port's thread and the user-interface thread, recording with
// thru, and the remote start and stop by SysEx text.
#include "QV_MidiPlayer.h"

#include "QV_LiveTranspose.h"
#include "QV_PlayerViews.h"
#include "platform/Dialogs.h"
#include "platform/MidiPorts.h"
#include "song/QV_Data.h"
#include "song/QV_ProgramTitle.h"
#include "song/QV_SongFields.h"

#include <QMetaObject>
#include <algorithm>

namespace {
const std::string RemoteStart = "Valdrenk2000StartTessarine";
const std::string RemoteStop = "Valdrenk2000StopTessarine";

bool IsSysexStatus(std::uint8_t Status)
{
    return Status == 0xF0 || Status == 0xF7;
}

// The remote text of a SysEx of exactly Length bytes: F0, the text, F7.
std::string RemoteText(const TMidiInMessage& Ev, int Length)
{
    if (Ev.MidiMessage != 0xF0 || Ev.SysexLength != Length || static_cast<int>(Ev.Sysex.size()) != Length)
        return {};
    std::string Text(Ev.Sysex.begin(), Ev.Sysex.end());
    if (static_cast<std::uint8_t>(Text[static_cast<std::size_t>(Length - 1)]) == 0xF7)
        Text.resize(static_cast<std::size_t>(Length - 1));
    if (!Text.empty() && static_cast<std::uint8_t>(Text[0]) == 0xF0)
        Text.erase(0, 1);
    return Text;
}

// Hands each queued message in turn to Handle. An error ends the handling with the level Handle
// reached (returned); the messages still queued stay for the next delivery.
template <class THandle>
std::optional<QString> DrainQueue(TMidiPlayer& Player, QString Level, THandle&& Handle)
{
    try {
        while (std::optional<TMidiInMessage> Ev = Player.GetMidiEvent())
            Handle(*Ev, Level);
    } catch (const std::exception&) {
        return Level;
    }
    return std::nullopt;
}
}

void TMidiPlayer::SetMidiInputHandler(TMidiInputHandler Handler)
{
    FInputHandler = Handler;
    std::lock_guard Lock(FInputLock);
    FInputBound = Handler != nullptr;
    if (!Handler) {
        FInputQueue.clear();
        FInputOverflow = false;
    }
}

void TMidiPlayer::QueueMidiInput(std::span<const std::uint8_t> Message)
{
    if (Message.empty())
        return;
    TMidiInMessage Ev;
    Ev.MidiMessage = Message[0];
    Ev.Time = timeGetTime();
    if (IsSysexStatus(Message[0])) {
        Ev.Sysex.assign(Message.begin(), Message.end());
        Ev.SysexLength = static_cast<int>(Message.size());
    } else {
        Ev.Data1 = Message.size() > 1 ? Message[1] & 0x7F : 0;
        Ev.Data2 = Message.size() > 2 ? Message[2] & 0x7F : 0;
    }
    bool Post = false;
    {
        std::lock_guard Lock(FInputLock);
        if (!FInputBound)
            return;
        // A full queue loses the message; the overflow handler says so once per burst.
        if (static_cast<int>(FInputQueue.size()) >= MidiInputCapacity)
            FInputOverflow = true;
        else
            FInputQueue.push_back(std::move(Ev));
        Post = !FInputPosted;
        FInputPosted = true;
    }
    if (Post)
        QMetaObject::invokeMethod(&FUiContext, [this] { DeliverMidiInput(); }, Qt::QueuedConnection);
}

int TMidiPlayer::MessageCount() const
{
    std::lock_guard Lock(FInputLock);
    return static_cast<int>(FInputQueue.size());
}

std::optional<TMidiInMessage> TMidiPlayer::GetMidiEvent()
{
    std::lock_guard Lock(FInputLock);
    if (FInputQueue.empty())
        return std::nullopt;
    TMidiInMessage Ev = std::move(FInputQueue.front());
    FInputQueue.pop_front();
    return Ev;
}

void TMidiPlayer::DeliverMidiInput()
{
    // A message box of a handler runs an event loop: the handler is not entered again meanwhile,
    // and what arrived is delivered when it has returned.
    if (FInputDelivering)
        return;
    bool Overflow = false;
    {
        std::lock_guard Lock(FInputLock);
        FInputPosted = false;
        Overflow = std::exchange(FInputOverflow, false);
    }
    FInputDelivering = true;
    if (Overflow)
        MidiInputXOverflow();
    if (FInputHandler)
        (this->*FInputHandler)();
    FInputDelivering = false;
    std::lock_guard Lock(FInputLock);
    if (!FInputQueue.empty() && !FInputPosted && FInputBound) {
        FInputPosted = true;
        QMetaObject::invokeMethod(&FUiContext, [this] { DeliverMidiInput(); }, Qt::QueuedConnection);
    }
}

void TMidiPlayer::ClearRecording()
{
    RecordingEventsArrayElm = 0;
    RecordingFromPosition = -1;
    RecordingToPosition = 0;
    RecordingEventsArrayIdx = -1;
    RecordingNotesArray.fill(-1);
    FRecordingFullShown = false;
}

void TMidiPlayer::ReportMidiInError(const QString& Level)
{
    ShowMessage(nullptr, "MIDI-IN: Error Level " + Level, ApplicationTitle(), TMsgIcon::Error);
}

void TMidiPlayer::MidiInputXOverflow()
{
    ShowMessage(nullptr,
                QString("MIDI input overflow: more than %1 messages waited; the ones after them were lost.")
                    .arg(MidiInputCapacity),
                ApplicationTitle(), TMsgIcon::Warning);
}

void TMidiPlayer::SendThru(int Port, std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2)
{
    if (State != stPlaying) {
        if (!FSong->GrabMidiDriver)
            return;
        if (MidiOutputArray.size() != static_cast<std::size_t>(std::clamp(FSong->MidiRouteElements, 0, 100)))
            CreateMidiOutputs();
        if (!PortIsPlugin(Port) && !OpenPort(Port))
            return;
    }
    SendShort(Port, Status, Data1, Data2);
}

void TMidiPlayer::SendThruLong(int Port, std::span<const std::uint8_t> Bytes)
{
    // SysEx goes through only while playing.
    if (State == stPlaying)
        SendLong(Port, Bytes);
}

void TMidiPlayer::StoreRecorded(const TMidiInMessage& Ev, std::uint8_t Status, std::uint8_t Data1)
{
    TSongFields& Song = *FSong;
    const int I = RecordingEventsArrayElm;
    if (I >= RecordingLimit) {
        // What was recorded stays for the merge; nothing more is taken, and the user is told once.
        if (!FRecordingFullShown) {
            FRecordingFullShown = true;
            ShowMessage(nullptr,
                        Song.Tr(QString::fromUtf8("Der Aufnahmespeicher ist voll (%1 MIDI-Ereignisse): weitere Eingaben werden nicht aufgenommen."),
                                "The recording buffer is full (%1 MIDI messages): further input is not recorded.")
                            .arg(RecordingLimit),
                        ApplicationTitle(), TMsgIcon::Warning);
        }
        return;
    }
    if (I >= static_cast<int>(RecordingEventsArray.size()))
        RecordingEventsArray.resize(std::min<std::size_t>(RecordingEventsArray.size() * 2 + 1, RecordingLimit));

    TRecordingEventArr& R = RecordingEventsArray[static_cast<std::size_t>(I)];
    R = TRecordingEventArr{};
    R.MidiMessage = Status;
    R.Data1 = Data1;
    R.Data2 = Ev.Data2;
    R.Time = static_cast<std::int32_t>(Ev.Time);
    R.SysexLength = Ev.SysexLength;
    if (Ev.SysexLength > 0 && !Ev.Sysex.empty()) {
        std::size_t From = 0;
        if (IsSysexStatus(Ev.Sysex[0])) {
            From = 1;
            --R.SysexLength;
        }
        R.Sysex.assign(Ev.Sysex.begin() + static_cast<std::ptrdiff_t>(From), Ev.Sysex.end());
    }
    R.PlayTime = TimePosition;
    {
        TSongLockGuard Lock(Song.SongLock);
        R.PlayPos = TimeToTicksUnlocked(R.PlayTime);
    }
    R.NoteOffIdx = -1;
    R.NoteOnIdx = -1;

    const int Kind = Status & 0xF0;
    if (Kind == 0x90) {
        // A second note-on of the key before its note-off takes its place; the first stays unpaired.
        RecordingNotesArray[Data1 & 0x7F] = I;
        if (RecordingFromPosition < 0)
            RecordingFromPosition = R.PlayPos;
    } else if (Kind == 0x80) {
        const int J = RecordingNotesArray[Data1 & 0x7F];
        RecordingEventsArrayIdx = J;
        if (J > -1) {
            R.NoteOnIdx = J;
            RecordingEventsArray[static_cast<std::size_t>(J)].NoteOffIdx = I;
        }
        RecordingNotesArray[Data1 & 0x7F] = -1;
        if (RecordingFromPosition >= 0)
            RecordingToPosition = R.PlayPos;
    }
    RecordingEventsArrayElm = I + 1;
}

void TMidiPlayer::MidiInputXMidiInput()
{
    Q_ASSERT(FSong);
    TSongFields& Song = *FSong;
    const bool Armed = Song.RecMidiIndex >= 0 && Song.RecMidiIndex <= 15;
    const int Transposition = Armed ? Song.RecTranspose[static_cast<std::size_t>(Song.RecMidiIndex)] : 0;
    // Channel messages move to the armed strip's channel; with none armed they keep their own.
    const auto StatusOf = [&](const TMidiInMessage& Ev) -> std::uint8_t {
        if (Ev.MidiMessage >= 0xF0 || Song.RecMidiChannel < 0 || Song.RecMidiChannel > 15)
            return Ev.MidiMessage;
        return static_cast<std::uint8_t>((Ev.MidiMessage & 0xF0) + Song.RecMidiChannel);
    };
    // Notes: a note-on of velocity 0 is a note-off, the key moves by the recording transposition,
    // and a key that would leave 0-127 stays in its octave rather than sticking at the edge.
    const auto NoteOf = [&](const TMidiInMessage& Ev, std::uint8_t& Status) {
        if ((Status & 0xF0) == 0x90 && Ev.Data2 == 0)
            Status = static_cast<std::uint8_t>(Status - 0x10);
        Views->ShowInputActivity((Status & 0xF0) == 0x80 ? 1 : 10);
        return static_cast<std::uint8_t>(FoldIntoRange(Ev.Data1 + Transposition));
    };

    const std::optional<QString> Failed = DrainQueue(*this, State == stPlaying ? "0" : "4", [&](const TMidiInMessage& Ev, QString& Level) {
        const bool ChannelMessage = Ev.MidiMessage >= 0x80 && Ev.MidiMessage < 0xF0;
        const bool Note = Ev.MidiMessage >= 0x80 && Ev.MidiMessage < 0xA0;
        std::uint8_t Status = StatusOf(Ev);
        if (State == stPlaying) {
            Level = "0";
            std::uint8_t Data1 = Ev.Data1;
            if (Note) {
                Level = "1";
                Data1 = NoteOf(Ev, Status);
            }
            Level = "2";
            if (Song.RecordingMidi)
                StoreRecorded(Ev, Status, Data1);
            Level = "3";
            if (Song.RecMidiThru && Armed) {
                const int Port = Realtime[static_cast<std::size_t>(Song.RecMidiIndex)].Port;
                // What is heard while playing keeps the key as played.
                if (ChannelMessage)
                    SendThru(Port, Status, Ev.Data1, Ev.Data2);
                else if (Ev.SysexLength > 0)
                    SendThruLong(Port, Ev.Sysex);
            }
        } else {
            Level = "5";
            // Stopped: nothing is recorded; channel messages play through with the transposition.
            if (Song.GrabMidiDriver && Song.RecMidiThru && Armed && ChannelMessage) {
                const std::uint8_t Data1 = Note ? NoteOf(Ev, Status) : Ev.Data1;
                SendThru(Realtime[static_cast<std::size_t>(Song.RecMidiIndex)].Port, Status, Data1, Ev.Data2);
            }
            Level = "9";
        }
    });
    if (Failed)
        ReportMidiInError(*Failed);
}

void TMidiPlayer::MidiInputXSlave()
{
    const std::optional<QString> Failed = DrainQueue(*this, State == stPlaying ? "0" : "4", [&](const TMidiInMessage& Ev, QString& Level) {
        if (State == stPlaying) {
            Level = "0";
            if (RemoteText(Ev, 27) == RemoteStop)
                Views->StopButtonClick();
        } else {
            Level = "4";
            if (RemoteText(Ev, 28) == RemoteStart)
                Views->PlayButtonClick();
        }
    });
    if (Failed)
        ReportMidiInError(*Failed);
}
