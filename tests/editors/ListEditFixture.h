#pragma once
// The event list window over a loaded song, with the main window's views recorded: the fixture of
// the list's edit tests (insert, delete, cell commits).
#include "EventListFixture.h"
#include "playback/QV_PlayerViews.h"
#include "song/QV_EventAnchors.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QTimer>

struct TRecordingViews : TPlayerViews
{
    std::vector<std::pair<int, int>> Faders;    // strip, value
    std::vector<std::pair<int, int>> Sliders;   // controller, value
    int Active = 0;
    // The windows are told with the song lock free.
    void ShowVolumeFader(int Ch, int Value) override
    {
        EXPECT_FALSE(SongLockHeldHere());
        Faders.push_back({Ch, Value});
    }
    void ShowControllerSlider(int Controller, int Value) override
    {
        EXPECT_FALSE(SongLockHeldHere());
        Sliders.push_back({Controller, Value});
    }
    void SetPatchLabel(int, const QString&) override { EXPECT_FALSE(SongLockHeldHere()); }
    int ActiveMidiIndex() const override { return Active; }
    int ControllerShown = -1;       // the controller window's number while it is visible
    int ControllerRefreshes = 0;
    bool ControllerWindowShows(int Controller) const override { return Controller == ControllerShown; }
    void ShowController() override { ++ControllerRefreshes; }
};

class ListEdit : public TEventListTest
{
public:
    TRecordingViews Views;
    std::unique_ptr<TEventListForm> List;

    void SetUp() override
    {
        TEventListTest::SetUp();
        MidiFunctions = &Fn;
        Player->SetViews(&Views);
    }
    void TearDown() override
    {
        List.reset();
        Player->SetViews(nullptr);
        MidiFunctions = nullptr;
        TEventListTest::TearDown();
    }

    // The song the list shows: Song, or another one a test made the window over.
    TSongFields* Edited = &Song;

    // Conductor track (tempo 120, 4/4) and one track on channel Ch with the given events.
    static TBytes TrackFile(const TTrackBytes& Events)
    {
        return TSmfBuilder(480)
            .Track(TTrackBytes()
                       .Meta(0, 0x51, std::string("\x07\xA1\x20", 3))
                       .Meta(0, 0x58, std::string("\x04\x02\x18\x08", 4))
                       .End(0))
            .Track(Events)
            .Bytes();
    }
    void LoadTrack(const TTrackBytes& Events) { Load(TrackFile(Events)); }
    void Open(int Entry)
    {
        List = std::make_unique<TEventListForm>(&Song);
        ShowEntry(Entry);
    }
    // The list's track-list entry Entry shown, as a click on it does.
    void ShowEntry(int Entry)
    {
        List->resize(880, 520);
        List->FillTrackList();
        List->CB_TrackList->setCurrentIndex(Entry);
        List->CB_TrackListChange(Entry);
    }
    TMyTrack& Track(int T) { return Edited->MidiTrack[static_cast<std::size_t>(T)]; }
    // Events of a track between its head and its End of Track, in list order.
    std::vector<PtrMidiEvent> Events(int T)
    {
        std::vector<PtrMidiEvent> R;
        for (PtrMidiEvent E = Track(T).TrkFirstEvent->NextEvent; E && E->NextEvent; E = E->NextEvent)
            R.push_back(E);
        return R;
    }
    PtrMidiEvent Find(int T, int Status, int Data1)
    {
        for (PtrMidiEvent E : Events(T))
            if (E->Command == Status && E->Value[1] == Data1)
                return E;
        return nullptr;
    }
    void SelectRows(int Top, int Bottom)
    {
        QTableView* G = List->ASG_EventList;
        G->setCurrentIndex(List->Model->index(Top - 1, 0));
        G->selectionModel()->select(QItemSelection(List->Model->index(Top - 1, 0), List->Model->index(Bottom - 1, 7)),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    void SelectRow(int Row) { SelectRows(Row, Row); }
    // Every anchor of the song that still names one of Gone.
    int AnchorsTo(const std::vector<PtrMidiEvent>& Gone)
    {
        int N = 0;
        ForEachSongAnchor(Song, [&](PtrMidiEvent& A) {
            N += static_cast<int>(std::count(Gone.begin(), Gone.end(), A));
        });
        return N;
    }
    void FireRefresh()
    {
        ASSERT_TRUE(List->UpdateTimer->isActive());
        List->UpdateTimerTimer();
    }
};
