#pragma once
// The effect windows of every instrument model, one row per model: which windows it has, how a
// song load makes and resets them, which buttons reach them and where their places are stored.
// The built-in rows live in effects/data/EffectModels.txt; the settings reading, the song load,
// the effect buttons and the exit command all read them from here.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

enum class TEffectWindowKind {
    Chorus,
    DSP1,
    DSPx,          // one window per insertion block (Motif racks: per part and insert A/B)
    MasterEQ,
    MasterFX,
    MultiPart,
    Reverb,
    Variation,
    VocalHarmony,
    VocalEffect,
    PartEQ,        // Korg Pa part EQ; Integra-7 part EQ without output routing
    PartEQRoute,   // Integra-7 part EQ with output routing
};

// The setting that opens a model's windows at load: YamahaDSPsEnabled, MotifDSPsEnabled,
// KorgDSPsEnabled, or none.
enum class TEffectGate { Yamaha, Motif, Korg, None };
// The main window's button panel that reaches the windows; None: only the track equalizer label.
enum class TEffectPanel { None, Yamaha, Motif, Genos };
// Which progress steps a load shows while it makes the windows.
enum class TEffectProgress { None, Motif, Tyros5, Genos, PSRSX900 };
// The Motif racks' per-part insert windows A and B, kept in the song's insert arrays.
enum class TEffectInserts { None, MotifXS, MotifXF };

struct TEffectModel
{
    QString Tag;                      // window names are Tag + window + "Form": "GenosChorusForm"
    QString Key;                      // settings subkey of the window places; empty: stored elsewhere
    std::vector<int> Values;          // instrument values 0-108 served by this row
    QStringList Captions;             // part-EQ caption per value, same order as Values
    TEffectGate Gate = TEffectGate::None;
    TEffectPanel Panel = TEffectPanel::None;
    std::vector<TEffectWindowKind> Windows;   // in the order a load makes them; DSPx = all blocks
    int Blocks = 0;                   // insertion blocks (DSPx windows)
    int FirstBlock = 1;               // number of the first block in captions and stored names
    int DspPlaces = -1;               // "Dsp1Form".. places read at start; -1: DSP1 window and blocks
    QString BlockCaption;             // the model as block captions name it
    int Through = 0;                  // index of "Through" in the model's effect-type table
    int MicBlock = 0;                 // block that may serve the microphone; 0 none
    bool MicOnly = false;             // that block serves only the microphone
    bool PartOff = false;             // a later load also switches each block's part off
    TEffectProgress Progress = TEffectProgress::None;
    TEffectInserts Inserts = TEffectInserts::None;
    std::vector<TEffectWindowKind> SwitchHides;   // hidden when port 0 switches to another model
    std::vector<int> SwitchKeepsOn;               // ... unless it switches to one of these values

    bool Has(TEffectWindowKind Kind) const;
    bool Serves(int Value) const;
    // Global instance name of the model's window of Kind: "Tyros4DSP1Form".
    QString WindowName(TEffectWindowKind Kind) const;
    // Part-EQ caption of Value, empty when the row gives none.
    QString CaptionOf(int Value) const;
    // The "DspNForm" places read at start.
    int StoredDspPlaces() const;
};

// Name of a window kind as window names and the table write it ("MultiPart", "DSP1").
QString EffectWindowKindName(TEffectWindowKind Kind);

// One window whose place is stored below its model's key.
struct TEffectWindowGroup
{
    QString Name;               // "ChorusForm", "Dsp2Form", "InsertB03Form"
    TEffectWindowKind Kind;
    int Index = -1;             // DSPx: block slot from 0; Motif insert: 2 * part + insert (B = 1)
    bool Insert = false;
};

// The start-up reading spells the blocks "Dsp1Form" and reads DspPlaces of them; the exit writes
// "DSP1Form" for each window the model has (the settings store ignores case in value names).
enum class TEffectGroupNames { Stored, Written };

// The model's stored windows in the order they are read and written: the chorus, the DSP numbers
// (the DSP1 window first where there is one), the Motif inserts, then the rest by name.
std::vector<TEffectWindowGroup> EffectWindowGroups(const TEffectModel& Model, TEffectGroupNames Names);

class TEffectModelTable
{
public:
    // Rows of "Name=Value" cells separated by "|"; "#" starts a comment line. A row with an
    // unknown cell, a bad value or no Tag is left out with a warning that names its line.
    static TEffectModelTable Read(const QString& Text, QStringList* Warnings = nullptr);
    // The rows of effects/data/EffectModels.txt.
    static TEffectModelTable BuiltIn();

    const std::vector<TEffectModel>& Models() const { return FModels; }
    // The row serving instrument value Value, or nullptr.
    const TEffectModel* OfValue(int Value) const;
    const TEffectModel* OfTag(const QString& Tag) const;
    void Add(TEffectModel Model) { FModels.push_back(std::move(Model)); }

private:
    std::vector<TEffectModel> FModels;
};

// The table the program reads: the built-in one, unless a test put another in its place.
const TEffectModelTable& EffectModels();
void SetEffectModels(TEffectModelTable Table);
