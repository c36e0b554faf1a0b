#include "QV_EventListModel.h"

#include "editors/QV_EventListTexts.h"
#include "song/QV_EventList.h"
#include "song/QV_SongFields.h"

#include <exception>

namespace {
constexpr int MaxOpenNotes = 32;

}

bool EventListEntryAdmits(const TypMidiEvent& E, int Entry)
{
    if (E.Command < 0xF0)
        return (E.Command & 0x0F) + 1 == Entry;
    if (E.Command != 0xFF)
        return Entry == 10;   // SysEx is listed with channel 10
    const int Type = E.MType;
    if (Entry == 0)
        return Type == 75 || Type == 81 || Type == 84 || Type == 88 || Type == 89;
    return Entry == 1 && ((Type >= 1 && Type <= 9) || Type == 127);
}

namespace {

bool FilterAdmits(const TypMidiEvent& E, int Filter)
{
    const int S = E.Command;
    if ((S >= 0xF1 && S <= 0xF6) || (S >= 0xF8 && S <= 0xFE))
        return true;
    switch (Filter) {
    case 1: return (S & 0xF0) == 0x90;
    case 2: return (S & 0xF0) == 0xC0;
    case 3: return (S & 0xF0) == 0xB0;
    case 4: return (S & 0xF0) == 0xA0;
    case 5: return (S & 0xF0) == 0xD0;
    case 6: return (S & 0xF0) == 0xE0;
    case 7: return S == 0xF0 || S == 0xF7;
    case 8: return S == 0xFF;
    default: return true;
    }
}

// Index into TypeNames, -1 for a status without a type name.
int TypeIndex(int Status)
{
    switch (Status & 0xF0) {
    case 0x90: return 0;
    case 0xA0: return 1;
    case 0xB0: return 2;
    case 0xC0: return 3;
    case 0xD0: return 4;
    case 0xE0: return 5;
    default: break;
    }
    if (Status == 0xF0 || Status == 0xF7)
        return 6;
    return Status == 0xFF ? 7 : -1;
}

// The list's closing End of Track gets no row; any other last event (an effect list's last
// message) is listed.
bool IsClosingEnd(const TypMidiEvent& E)
{
    return !E.NextEvent && IsEndOfTrack(E);
}
}

struct TEventListModel::TPending
{
    struct TOpen
    {
        std::int32_t Row;
        std::int32_t Position;
    };
    std::array<std::uint8_t, 16 * 128> Count{};
    std::array<std::array<TOpen, MaxOpenNotes>, 16 * 128> Open{};
};

TEventListModel::TEventListModel(TSongFields* Song, QObject* Parent)
    : QAbstractTableModel(Parent), FSong(Song), FPending(std::make_unique<TPending>())
{
    Channel.Song = Song;
}

TEventListModel::~TEventListModel() = default;

// The channel entry, the switched-off mark and the filter decide; note-offs never get a row.
bool EventListRowShown(const TypMidiEvent& E, const TEventListRequest& R)
{
    if ((R.ChannelEntries && !EventListEntryAdmits(E, R.Number)) || E.IsNoteOff())
        return false;
    if (E.DLength == 0 && !R.EffectList)
        return false;
    return FilterAdmits(E, R.Filter);
}

// Runs on the user-interface thread, where every edit of the lists runs too; the playback tick only
// reads the lists, so the walks need no song lock and the tick is never held up by a long list.
int TEventListModel::Fill(const TEventListRequest& R)
{
    beginResetModel();
    FRows.clear();
    FCellTexts.clear();
    FRequest = R;
    FCachedRow = -1;
    FColumn0 = R.Number < 9 ? " " + QString::number(R.Number) : QString::number(R.Number);
    if (R.EffectList)
        FColumn0 = QStringLiteral(" -");
    const PtrMidiEvent First = FSong && R.List && R.List->TrkFirstEvent ? R.List->TrkFirstEvent->NextEvent : nullptr;
    const bool Empty = !First || (First->Command == 0xFF && First->MType == 47);

    std::size_t Count = 0;
    if (!Empty)
        for (PtrMidiEvent E = First; E && !IsClosingEnd(*E); E = E->NextEvent)
            if (EventListRowShown(*E, R))
                ++Count;

    if (Count > 0) {
        FRows.reserve(Count);
        FPending->Count.fill(0);
        std::int8_t Msb = -1, Lsb = -1;
        PtrMidiEvent E = First;
        for (; E && !IsClosingEnd(*E); E = E->NextEvent) {
            const int Rows = static_cast<int>(FRows.size());
            E->ListPos = Rows == 0 ? 1 : Rows;
            if (R.ChannelEntries && !EventListEntryAdmits(*E, R.Number))
                continue;
            const int Kind = E->Command & 0xF0;
            if (Kind == 0x80) {
                // Closes the oldest open shown note-on of its channel and key.
                if (E->Value[1] < 128) {
                    const std::size_t Key = static_cast<std::size_t>(E->Channel() * 128 + E->Value[1]);
                    std::uint8_t& N = FPending->Count[Key];
                    auto& Open = FPending->Open[Key];
                    if (N > 0) {
                        if (Open[0].Row >= 1 && Open[0].Row <= Rows)
                            FRows[static_cast<std::size_t>(Open[0].Row - 1)].Length = E->Position - Open[0].Position;
                        std::move(Open.begin() + 1, Open.begin() + N, Open.begin());
                        --N;
                    }
                }
                continue;
            }
            // Bank selects count even when filtered out or switched off.
            if (Kind == 0xB0 && E->Value[1] == 0)
                Msb = static_cast<std::int8_t>(E->Value[2] & 0x7F);
            else if (Kind == 0xB0 && E->Value[1] == 32)
                Lsb = static_cast<std::int8_t>(E->Value[2] & 0x7F);
            if (!EventListRowShown(*E, R))
                continue;
            TRow Row{E};
            if (Kind == 0xC0) {
                Row.BankMsb = Msb;
                Row.BankLsb = Lsb;
                Msb = Lsb = -1;
            } else if (Kind == 0x90 && E->Value[1] < 128) {
                const std::size_t Key = static_cast<std::size_t>(E->Channel() * 128 + E->Value[1]);
                std::uint8_t& N = FPending->Count[Key];
                if (N < MaxOpenNotes)
                    FPending->Open[Key][N++] = {Rows + 1, E->Position};
            }
            FRows.push_back(Row);
            E->ListPos = static_cast<std::int32_t>(FRows.size());
        }
        if (E)
            E->ListPos = static_cast<std::int32_t>(FRows.size());
    }
    FPlaceholder = FRows.empty();
    FEmptyMessage = EmptyMessages[static_cast<std::size_t>(R.Filter >= 1 && R.Filter <= 8 ? R.Filter : 0)];
    endResetModel();
    return static_cast<int>(FRows.size());
}

void TEventListModel::Clear()
{
    beginResetModel();
    FRows.clear();
    FCellTexts.clear();
    FCachedRow = -1;
    FPlaceholder = false;
    endResetModel();
}

const TEventListModel::TRow* TEventListModel::RowAt(int Row) const
{
    return Row >= 0 && Row < static_cast<int>(FRows.size()) ? &FRows[static_cast<std::size_t>(Row)] : nullptr;
}

const TEventTexts& TEventListModel::ValueTexts(int Row) const
{
    if (Row == FCachedRow)
        return FCached;
    const TRow& R = FRows[static_cast<std::size_t>(Row)];
    const TypMidiEvent& E = *R.Event;
    if (E.Command >= 0x90 && E.Command < 0xF0)
        FCached = DescribeChannelEvent(E, R.Length, R.BankMsb, R.BankLsb, Channel);
    else if (E.Command == 0xF0 || E.Command == 0xF7)
        FCached = DescribeSysexEvent(E, Describe);
    else if (E.Command == 0xFF)
        FCached = DescribeMetaEvent(E, Describe);
    else
        FCached = {};
    FCachedRow = Row;
    return FCached;
}

QString TEventListModel::CellText(int Row, int Column) const
{
    if (FPlaceholder)
        return Row == 0 && Column >= 0 && Column <= 7 ? (Column == 7 ? FEmptyMessage : QStringLiteral("-")) : QString();
    const TRow* R = RowAt(Row);
    if (!R)
        return {};
    if (const auto Set = FCellTexts.find({Row, Column}); Set != FCellTexts.end())
        return Set->second;
    const TypMidiEvent& E = *R->Event;
    switch (Column) {
    case 0:
        return FColumn0;
    case 1:
        try {
            return TicksToStr(*FSong, E.Position);
        } catch (const std::exception&) {
            return {};   // no tempo map: the song is being replaced
        }
    case 2:
        return TimeToStr(E.TimePosition, German);
    case 3:
        return E.Command >= 0xF0 ? QStringLiteral("-")
                                 : QString::number(FSong->MidiData[static_cast<std::size_t>(E.Channel())].MidiChannel + 1);
    case 4: {
        const int Type = TypeIndex(E.Command);
        return Type < 0 ? UnknownType : TypeNames[static_cast<std::size_t>(Type)];
    }
    case 5:
        return ValueTexts(Row).Value1;
    case 6:
        return ValueTexts(Row).Explanation;
    case 7:
        return ValueTexts(Row).Value2;
    default:
        return {};
    }
}

void TEventListModel::SetCellText(int Row, int Column, const QString& Text)
{
    if (!RowAt(Row) || Column < 0 || Column > 7)
        return;
    FCellTexts[{Row, Column}] = Text;
    emit dataChanged(index(Row, Column), index(Row, Column));
}

Qt::ItemFlags TEventListModel::flags(const QModelIndex& Index) const
{
    // Which cells really open an editor is the window's choice, made when one is asked for.
    const Qt::ItemFlags Flags = QAbstractTableModel::flags(Index);
    return FPlaceholder ? Flags : Flags | Qt::ItemIsEditable;
}

bool TEventListModel::setData(const QModelIndex& Index, const QVariant& Value, int Role)
{
    if (Role != Qt::EditRole || !Index.isValid() || !RowAt(Index.row()))
        return false;
    SetCellText(Index.row(), Index.column(), Value.toString());
    return true;
}

int TEventListModel::rowCount(const QModelIndex& Parent) const
{
    if (Parent.isValid())
        return 0;
    return FPlaceholder ? 1 : static_cast<int>(FRows.size());
}

int TEventListModel::columnCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : 8;
}

QVariant TEventListModel::data(const QModelIndex& Index, int Role) const
{
    if (Role != Qt::DisplayRole || !Index.isValid())
        return {};
    return CellText(Index.row(), Index.column());
}

QVariant TEventListModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Role != Qt::DisplayRole || Orientation != Qt::Horizontal || Section < 0 || Section >= Headers.size())
        return {};
    return Headers[Section];
}

#include "moc_QV_EventListModel.cpp"
