#include "QV_Data.h"

const std::array<tTonleiter, 12> TonleiterArray = {{
    {"C", "Am", "101011010101", "C,D,E,F,G,A,B", '-'},
    {"G", "Em", "101010110101", "C,D,E,F#,G,A,B", '#'},
    {"D", "Bm", "011010110101", "C#,D,E,F#,G,A,B", '#'},
    {"A", "F#m", "011010101101", "C#,D,E,F#,G#,A,B", '#'},
    {"E", "C#m", "010110101101", "C#,D#,E,F#,G#,A,B", '#'},
    {"B", "G#m", "010110101011", "C#,D#,E,F#,G#,A#,B", '#'},
    {"F", "Dm", "101011010110", "C,D,E,F,G,A,Bb", 'b'},
    {"Bb", "Gm", "101101010110", "C,D,Eb,F,G,A,Bb", 'b'},
    {"Eb", "Cm", "101101011010", "C,D,Eb,F,G,Ab,Bb", 'b'},
    {"Ab", "Fm", "110101011010", "C,Db,Eb,F,G,Ab,Bb", 'b'},
    {"Db", "Bbm", "110101101010", "C,Db,Eb,F,Gb,Ab,Bb", 'b'},
    {"Gb", "Ebm", "010101101011", "Db,Eb,F,Gb,Ab,Bb,B", 'b'},
}};

EMidiError::EMidiError(const QString& Message) : std::runtime_error(Message.toStdString())
{
}

QString EMidiError::Message() const
{
    return QString::fromStdString(what());
}
