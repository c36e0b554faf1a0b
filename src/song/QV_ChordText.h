#pragma once
// Chord lines inside lyric text: recognising them and moving their chord symbols by semitones.
// German names write B natural "H" and B flat "B". Markers are the words that may stand in a
// chord line without being chords ("Intro:", "*" ...), as the settings give them.
#include <QString>
#include <QStringList>

// Empty or blanks (character 32) only.
bool IsBlankText(const QString& Text);
// The text, trimmed and lower-cased, is one of the markers (lower-cased, untrimmed).
bool IsChordLineText(const QString& TextString, const QStringList& Markers);
// A name of the chord table, a slash chord whose parts pass the slash rule, "/" or "-".
bool IsChordName(const QString& Text, bool German);
// 1 for a chord, 0 for "/", "-" or a marker, -1 for any other token.
int ChordTokenValue(const QString& Token, const QStringList& Markers, bool German);
// The number of chords when the whole text is a chord line, else 0.
int IsExtChordLine(const QString& TextString, const QStringList& Markers, bool German);
// Moves the chords of a chord line (one IsExtChordLine accepted) by HalbTon semitones in place.
// Three blanks are added at the end first, so a longer name can grow into them; columns stay
// where they can (see the .cpp).
void HyphenTranspose(QString& TextString, int HalbTon, const QStringList& Markers);
void HyphenTransposeDE(QString& TextString, int HalbTon, const QStringList& Markers);

// Size of one half of a chord table: 136 chord types times 12 roots.
constexpr int ChordTableHalf = 1632;
// Entry Index (0 to 3263) of the English or German chord table.
QString ChordTableName(int Index, bool German);
// Lowest index of Name in the table, or -1.
int ChordTableIndex(const QString& Name, bool German);
