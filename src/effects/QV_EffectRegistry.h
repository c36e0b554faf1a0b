#pragma once
// How a song load finds the effect editor windows of the instrument model on the first output
// port: each editor unit registers a factory for its instrument value and window kind. A load
// creates each window once per run (into its global instance or block slot) and resets the
// insertion blocks on later loads.
#include "effects/QV_EffectModels.h"
#include "effects/QV_EffectWindows.h"

#include <QString>
#include <array>
#include <functional>
#include <map>
#include <utility>

class QAction;
class QLabel;
class QMenu;

// What a load sets and calls on an insertion-block editor (Yamaha DSPx, Motif insert A/B). The
// editors derive from it; its handlers here do only what a load relies on.
class TInsertionBlockForm : public TEffectForm
{
    Q_OBJECT
public:
    explicit TInsertionBlockForm(QWidget* Parent = nullptr);

    int DSPIndex = 0;          // block number
    int FxIndex = 0;           // index into the editor's effect-type table
    int MidiChannel = 127;
    int MidiIndex = 127;       // assigned part; 127 = none
    bool SettingValues = false;
    int PartIndex = 0;         // Motif inserts: part 0-15
    int InsABIndex = 0;        // Motif inserts: 0 = A, 1 = B

    QLabel* L_FormCaption = nullptr;
    QLabel* L_DSPName = nullptr;
    QLabel* L_PartNumber = nullptr;
    QLabel* Img_Exit = nullptr;
    QMenu* PM_Type = nullptr;
    QAction* PM_Thru = nullptr;      // property "Tag": the model's Through index
    QMenu* PM_Parts = nullptr;
    QAction* PM_PNOff = nullptr;     // property "Tag": 127
    QAction* PM_PNMic = nullptr;
    QAction* PM_PNSep = nullptr;
    std::array<QAction*, 16> PM_PNCh{};   // PM_PNCh01 .. 16, tags 0-15

    // The effect type of the sender's tag (Through for PM_Thru).
    virtual void PM_ThruClick(QAction* Sender);
    // The part of the sender's tag: 0-15 a part, 64 the microphone, anything else none (127).
    virtual void PM_PNCh01Click(QAction* Sender);
};

// Makes a window owned by Owner (a top-level window parented to it).
using TEffectWindowFactory = std::function<TEffectForm*(QWidget* Owner)>;

struct TEffectWindowClass
{
    QString ClassName;
    TEffectWindowFactory Create;
};

class TEffectWindowRegistry
{
public:
    static TEffectWindowRegistry& Global();

    void Register(int InstrumValue, TEffectWindowKind Kind, const QString& ClassName, TEffectWindowFactory Create);
    void Unregister(int InstrumValue, TEffectWindowKind Kind);
    // The class registered for this model and kind, or nullptr: a window nobody provides yet.
    const TEffectWindowClass* Find(int InstrumValue, TEffectWindowKind Kind) const;

private:
    std::map<std::pair<int, TEffectWindowKind>, TEffectWindowClass> FClasses;
};
