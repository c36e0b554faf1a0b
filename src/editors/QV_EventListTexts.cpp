#include "QV_EventListTexts.h"

#include "song/QV_SongFields.h"

QString TicksToStr(const TSongFields& Song, int TicksValue)
{
    const TSongFields::TBarPosition P = Song.BarPositionOf(TicksValue);
    const TTimeZone& Z = Song.TimeZone[static_cast<std::size_t>(Song.FindTimeZone(TicksValue))];
    const int Unit = Z.TS_Denominator == 8 ? Song.SourceTimeBase / 2 : Song.SourceTimeBase;
    const int Width = Unit < 100 ? 2 : Unit < 1000 ? 3 : Unit < 10000 ? 4 : 5;
    QString Text = QString::number(P.Beat) + "." + QString::number(P.Ticks).rightJustified(Width, '0');
    if (Text.size() < Width + 3)
        Text.prepend('0');
    return (QString::number(P.Measure) + "." + Text).rightJustified(Width + 7, '0');
}

QString TimeToStr(int TimeValue, bool German)
{
    if (TimeValue < 0 || TimeValue / 60000 > 255)
        return QStringLiteral("999.04.000");
    const int Millis = TimeValue % 1000;
    const int Seconds = TimeValue % 60000 / 1000;
    const int Minutes = TimeValue / 60000;
    QString Text = QString::number(Seconds) + (German ? "," : ".") + QString::number(Millis).rightJustified(3, '0');
    if (Text.size() < 6)
        Text.prepend('0');
    return (QString::number(Minutes) + ":" + Text).rightJustified(10, '0');
}
