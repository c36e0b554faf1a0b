#pragma once
// The effect editor windows as the main window sees them. The song-open sequence creates each
// window once, for the model on the first output port, and never frees it; until then its
// instance is empty. The main window's buttons only show and hide them.
#include <QWidget>

// What every effect editor window offers the main window: its visibility and the parameter its
// keys and mouse wheel act on (1 = the first). Waiting for the effect editor core, which derives
// its windows from this class.
class TEffectForm : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    int ActiveParameter = 0;
};

// One insertion block of a Yamaha XG model: its window and stored placement.
struct TYamahaDSPSlot
{
    TEffectForm* DSPForm = nullptr;
    int FormLeft = -9999;
    int FormTop = -9999;
    bool FormVis = false;
};

// Global instances, one per window class (TGenosChorusForm -> GenosChorusForm).
extern TEffectForm* Tyros1ChorusForm;
extern TEffectForm* Tyros1ReverbForm;
extern TEffectForm* Tyros1MultiPartForm;
extern TEffectForm* Tyros1DSP1Form;

extern TEffectForm* Tyros2ChorusForm;
extern TEffectForm* Tyros2ReverbForm;
extern TEffectForm* Tyros2MultiPartForm;
extern TEffectForm* Tyros2DSP1Form;

extern TEffectForm* Tyros3ChorusForm;
extern TEffectForm* Tyros3ReverbForm;
extern TEffectForm* Tyros3MultiPartForm;
extern TEffectForm* Tyros3DSP1Form;
extern TEffectForm* Tyros3MasterEQForm;

extern TEffectForm* Tyros4ChorusForm;
extern TEffectForm* Tyros4ReverbForm;
extern TEffectForm* Tyros4MultiPartForm;
extern TEffectForm* Tyros4DSP1Form;
extern TEffectForm* Tyros4MasterEQForm;
extern TEffectForm* Tyros4VocalHarmonyForm;
extern TEffectForm* Tyros4VocalEffectForm;

extern TEffectForm* Tyros5ChorusForm;
extern TEffectForm* Tyros5ReverbForm;
extern TEffectForm* Tyros5MultiPartForm;
extern TEffectForm* Tyros5DSP1Form;
extern TEffectForm* Tyros5MasterEQForm;
extern TEffectForm* Tyros5VocalHarmonyForm;
extern TEffectForm* Tyros5VocalEffectForm;

extern TEffectForm* PSRS900ChorusForm;
extern TEffectForm* PSRS900ReverbForm;
extern TEffectForm* PSRS900MultiPartForm;
extern TEffectForm* PSRS900DSP1Form;

extern TEffectForm* PSRS910ChorusForm;
extern TEffectForm* PSRS910ReverbForm;
extern TEffectForm* PSRS910MultiPartForm;
extern TEffectForm* PSRS910DSP1Form;

extern TEffectForm* PSRS950ChorusForm;
extern TEffectForm* PSRS950ReverbForm;
extern TEffectForm* PSRS950MultiPartForm;
extern TEffectForm* PSRS950DSP1Form;

extern TEffectForm* PSRS970ChorusForm;
extern TEffectForm* PSRS970ReverbForm;
extern TEffectForm* PSRS970MultiPartForm;
extern TEffectForm* PSRS970DSP1Form;
extern TEffectForm* PSRS970MasterEQForm;
extern TEffectForm* PSRS970VocalHarmonyForm;
extern TEffectForm* PSRS970VocalEffectForm;

extern TEffectForm* GenosChorusForm;
extern TEffectForm* GenosReverbForm;
extern TEffectForm* GenosMultiPartForm;
extern TEffectForm* GenosMasterEQForm;
extern TEffectForm* GenosVariationForm;
extern TEffectForm* GenosVocalHarmonyForm;
extern TEffectForm* GenosVocalEffectForm;

extern TEffectForm* Genos2ChorusForm;
extern TEffectForm* Genos2ReverbForm;
extern TEffectForm* Genos2MultiPartForm;
extern TEffectForm* Genos2MasterEQForm;
extern TEffectForm* Genos2VariationForm;
extern TEffectForm* Genos2VocalHarmonyForm;
extern TEffectForm* Genos2VocalEffectForm;

extern TEffectForm* PSRSX900ChorusForm;
extern TEffectForm* PSRSX900ReverbForm;
extern TEffectForm* PSRSX900MultiPartForm;
extern TEffectForm* PSRSX900MasterEQForm;
extern TEffectForm* PSRSX900VariationForm;
extern TEffectForm* PSRSX900VocalHarmonyForm;
extern TEffectForm* PSRSX900VocalEffectForm;

extern TEffectForm* PSRSX920ChorusForm;
extern TEffectForm* PSRSX920ReverbForm;
extern TEffectForm* PSRSX920MultiPartForm;
extern TEffectForm* PSRSX920MasterEQForm;
extern TEffectForm* PSRSX920VariationForm;
extern TEffectForm* PSRSX920VocalHarmonyForm;
extern TEffectForm* PSRSX920VocalEffectForm;

extern TEffectForm* MotifESChorusForm;
extern TEffectForm* MotifESReverbForm;
extern TEffectForm* MotifESMultiPartForm;
extern TEffectForm* MotifESMasterEQForm;
extern TEffectForm* MotifESMasterFXForm;

extern TEffectForm* MotifXSChorusForm;
extern TEffectForm* MotifXSReverbForm;
extern TEffectForm* MotifXSMultiPartForm;
extern TEffectForm* MotifXSMasterEQForm;
extern TEffectForm* MotifXSMasterFXForm;

extern TEffectForm* MotifXFChorusForm;
extern TEffectForm* MotifXFReverbForm;
extern TEffectForm* MotifXFMultiPartForm;
extern TEffectForm* MotifXFMasterEQForm;
extern TEffectForm* MotifXFMasterFXForm;

extern TEffectForm* KorgPaXXXPartEQForm;
extern TEffectForm* RolandIntegra7PartEQForm;
extern TEffectForm* RolandIntegra7PartEQRouteForm;
