#include "QV_SaveSupport.h"

#include "QV_EventList.h"
#include "QV_SongFields.h"
#include "playback/QV_MidiPlayer.h"

#include <QFile>

int ChannelPort(int Ch)
{
    return MidiPlayer ? MidiPlayer->Realtime[Ch].Port : 0;
}

int ChannelOutChannel(int Ch)
{
    return MidiPlayer ? MidiPlayer->Realtime[Ch].OutChannel & 0x0F : Ch;
}

int ChannelVelocityOffset(int Ch)
{
    return MidiPlayer ? MidiPlayer->Realtime[Ch].VelocityOffset : 0;
}

bool IsMetaEvent(const TypMidiEvent& E)
{
    return E.Command == 0xFF && E.DType == 2;
}

bool IsPortMetaEvent(const TypMidiEvent& E)
{
    return IsMetaEvent(E) && E.MType == 33;
}

bool IsEndOfTrackMeta(const TypMidiEvent& E)
{
    return IsMetaEvent(E) && E.MType == 47;
}

QString AllocationMessage(const TSongFields& Song, const char* German)
{
    return Song.Tr(QString::fromUtf8(German), QStringLiteral("Error allocating memory!"));
}

PtrMidiEvent NewWorkEvent(TEventPool& Pool, const QString& AllocText)
{
    try {
        return Pool.New();
    } catch (const EMidiError&) {
        throw EMidiError(AllocText);
    }
}

PtrMidiEvent CopyForSave(TEventPool& Pool, const TypMidiEvent& Source, const QString& AllocText)
{
    const PtrMidiEvent E = NewWorkEvent(Pool, AllocText);
    E->Command = Source.Command;
    E->DLength = Source.DLength;
    E->DType = Source.DType;
    E->MType = Source.MType;
    E->Position = Source.Position;
    E->Value = Source.Value;
    if (Source.DType != 1 && Source.DLength != 0)
        E->Meta = Source.Meta;
    return E;
}

bool ChannelTrackWritten(const TSongFields& Song, int T)
{
    return T == 0 || T == 17 || (T >= 1 && T <= 16 && Song.MidiData[T - 1].Active)
           || (T == 1 && Song.HyphenArrayElements != 0);
}

int SysexTargetTrack(const TSongFields& Song)
{
    if (Song.SysexsOnExtraTrack)
        return 17;
    int Target = 1;
    if (ChannelPort(9) == 0) {
        Target = 10;
    } else {
        for (int C = 0; C < 16; ++C)
            if (Song.MidiData[C].Active && ChannelPort(C) == 0) {
                Target = C + 1;
                break;
            }
    }
    return ChannelTrackWritten(Song, Target) ? Target : 0;
}

QString OrderMessage(const QString& Prefix, const TypMidiEvent& Event)
{
    return Prefix + QString::number(Event.Position) + "\rEventCmd " + QString::number(Event.Command) + "\rEventtyp "
        + QString::number(Event.MType);
}

QList<QList<QByteArray>> ReadDataRows(const QString& ResourcePath, int MinCells)
{
    QList<QList<QByteArray>> Rows;
    QFile File(ResourcePath);
    if (!File.open(QIODevice::ReadOnly))
        return Rows;
    for (const QByteArray& Line : File.readAll().split('\n')) {
        if (Line.trimmed().isEmpty() || Line.startsWith('#'))
            continue;
        QList<QByteArray> Cells = Line.split('\t');
        if (Cells.size() >= MinCells)
            Rows << Cells;
    }
    return Rows;
}
