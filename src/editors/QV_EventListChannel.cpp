#include "QV_EventListChannel.h"

#include "editors/QV_EventListVoices.h"
#include "song/QV_NoteName.h"
#include "song/QV_SaveSupport.h"
#include "song/QV_SongFields.h"

namespace {
struct TControllerName
{
    int Number;
    const char* Name;
};

// Same in both languages; parameter-number controllers are named one by one, never combined.
constexpr TControllerName ControllerNames[] = {
    {0, "Bank MSB"}, {1, "Modulation"}, {2, "Breath"}, {4, "Foot controller"}, {5, "Portamento Time"},
    {6, "Data MSB"}, {7, "Volume"}, {8, "Balance"}, {10, "Panorama"}, {11, "Expression"},
    {32, "Bank LSB"}, {33, "Modulation LSB"}, {34, "Breath LSB"}, {36, "Foot Ctrl LSB"}, {38, "Data LSB"},
    {39, "Volume LSB"}, {40, "Balance LSB"}, {42, "Panorama LSB"}, {43, "Expression LSB"},
    {64, "Damper Pedal"}, {65, "Portamento Pedal"}, {66, "Sostenuto"}, {67, "Soft Pedal"},
    {71, "Harmonics"}, {72, "Release Time"}, {73, "Attack Time"}, {74, "Brightness"}, {75, "Decay Time"},
    {76, "Vibrato Rate"}, {77, "Vibrato Depth"}, {78, "Vibrato Delay"}, {84, "Porta Ctrl"},
    {91, "Hall Depth"}, {92, "Tremolo Depth"}, {93, "Chorus Depth"}, {94, "Celeste Depth"},
    {95, "Phaser Depth"}, {96, "Data increment"}, {97, "Data decrement"}, {98, "NRPN LSB"},
    {99, "NRPN MSB"}, {100, "RPN LSB"}, {101, "RPN MSB"}, {120, "All Sounds Off"}, {121, "Reset Ctrl"},
    {122, "Local Ctrl"}, {123, "All Note Off"}, {124, "Omni Mode Off"}, {125, "Omni Mode On"},
    {126, "Mono Mode On"}, {127, "Poly Mode On"}};

QString NoteText(int Key, const TChannelDescribeContext& C)
{
    return Key < 128 ? NoteName(Key, C.GermanChords) : QString();
}
}

QString ControllerName(int Controller)
{
    for (const TControllerName& C : ControllerNames)
        if (C.Number == Controller)
            return QString::fromLatin1(C.Name);
    return {};
}

TEventTexts DescribeChannelEvent(const TypMidiEvent& Event, int Length, std::int8_t Msb, std::int8_t Lsb,
                                 const TChannelDescribeContext& Context)
{
    Q_ASSERT(Context.Song);
    const TSongFields& Song = *Context.Song;
    const int D1 = Event.Value[1];
    const int D2 = Event.Value[2];
    switch (Event.Command & 0xF0) {
    case 0x90: {
        QString Name;
        bool Drum = false;
        for (const int DrumChannel : Context.DrumChannels)
            if (DrumChannel >= 0 && DrumChannel < 16 && Event.Channel() == DrumChannel) {
                Name = QString::number(D1) + " "
                       + (D1 < 128 ? Song.MidiData[static_cast<std::size_t>(DrumChannel)].DrumArray[static_cast<std::size_t>(D1)].Name
                                   : QString());
                Drum = true;
                break;
            }
        if (!Drum)
            Name = NoteText(D1, Context);
        return {Name, Length >= 0 ? QString::number(Length) : QString(), QString::number(D2)};
    }
    case 0xA0:
        return {NoteText(D1, Context), QString(), QString::number(D2)};
    case 0xB0:
        return {QString::number(D1), ControllerName(D1), QString::number(D2)};
    case 0xC0: {
        const int Port = std::min(ChannelPort(Event.Channel()), 99);
        return {QString::number(D1 + 1), "(" + Song.MidiRouting[static_cast<std::size_t>(Port)].Instrument + ")",
                EventPatchName(Song, Msb, Lsb, Event)};
    }
    case 0xD0:
        return {QString(), QString::number(D1), QString()};
    case 0xE0:
        return {QString(), QString::number(D2 * 128 + D1 - 8192), QString()};
    default:
        return {};
    }
}
