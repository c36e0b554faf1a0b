#pragma once
// The event list's rows over one list of the song: one row per admitted event, with the note
// length and the bank selects each row needs. Cell texts are made when the view asks for a cell,
// so a list of a hundred thousand events costs two walks and one small record per row.
#include "editors/QV_EventDescribe.h"
#include "editors/QV_EventListChannel.h"
#include "song/QV_SongFwd.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>


// What one fill lists and how.
struct TEventListRequest
{
    const TMyTrack* List = nullptr;   // nullptr or a list without anchor: shown empty
    int Number = 0;                   // list number of column 0 and of the format 0 channel entries
    bool ChannelEntries = false;      // format 0: entry Number shows channel Number's messages
    bool EffectList = false;          // an effect SysEx list: switched-off messages are listed too
    int Filter = 0;                   // CB_Filter entry 0-8
};

// The one rule by which the list shows an event: the view fills its rows with it, and the list's
// insert and delete commands count rows with it, so the two never disagree.
bool EventListRowShown(const TypMidiEvent& E, const TEventListRequest& R);
// Format 0: the channel entry Entry (0 the master entry) holds E.
bool EventListEntryAdmits(const TypMidiEvent& E, int Entry);

class TEventListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Without a song the model lists nothing.
    explicit TEventListModel(TSongFields* Song, QObject* Parent = nullptr);
    ~TEventListModel() override;

    struct TRow
    {
        PtrMidiEvent Event = nullptr;
        std::int32_t Length = -1;      // note-on: ticks to its note-off, -1 while open
        std::int8_t BankMsb = -1;      // program change: the bank selects in force, -1 none
        std::int8_t BankLsb = -1;
    };

    // Texts the window sets: the header row, the type names of column 4 (notes, key pressure,
    // controller, program change, channel pressure, pitch bend, SysEx, meta) and the placeholder
    // message of each filter entry.
    QStringList Headers;
    std::array<QString, 8> TypeNames;
    QString UnknownType = QStringLiteral("...unknown");
    std::array<QString, 9> EmptyMessages;
    bool German = false;                 // time texts with a decimal comma
    TChannelDescribeContext Channel;     // Song is set by the constructor
    TDescribeSettings Describe;

    // Rebuilds the rows in two walks (count, then fill) and writes every walked event's ListPos.
    // Answers the number of event rows (0: the model shows one placeholder row).
    int Fill(const TEventListRequest& Request);
    // Drops every row and event pointer (the song was freed).
    void Clear();

    // What the last fill listed.
    const TEventListRequest& Request() const { return FRequest; }
    int EventRows() const { return static_cast<int>(FRows.size()); }
    const TRow* RowAt(int Row) const;
    QString CellText(int Row, int Column) const;
    // A text the list's edits put into a cell (Row from 0); it stands until the next fill.
    void SetCellText(int Row, int Column, const QString& Text);

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;

private:
    TSongFields* FSong = nullptr;
    std::vector<TRow> FRows;
    TEventListRequest FRequest;
    bool FPlaceholder = false;
    QString FColumn0;
    QString FEmptyMessage;
    std::map<std::pair<int, int>, QString> FCellTexts;   // row, column: texts set by an edit
    // Per channel and note the shown note-ons still open, oldest first: at most 32 each.
    struct TPending;
    std::unique_ptr<TPending> FPending;
    // The last row's columns 5-7: the view asks for them cell by cell.
    mutable int FCachedRow = -1;
    mutable TEventTexts FCached;

    const TEventTexts& ValueTexts(int Row) const;
};
