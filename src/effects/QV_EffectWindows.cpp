#include "QV_EffectWindows.h"

TEffectForm* Tyros1ChorusForm = nullptr;
TEffectForm* Tyros1ReverbForm = nullptr;
TEffectForm* Tyros1MultiPartForm = nullptr;
TEffectForm* Tyros1DSP1Form = nullptr;

TEffectForm* Tyros2ChorusForm = nullptr;
TEffectForm* Tyros2ReverbForm = nullptr;
TEffectForm* Tyros2MultiPartForm = nullptr;
TEffectForm* Tyros2DSP1Form = nullptr;

TEffectForm* Tyros3ChorusForm = nullptr;
TEffectForm* Tyros3ReverbForm = nullptr;
TEffectForm* Tyros3MultiPartForm = nullptr;
TEffectForm* Tyros3DSP1Form = nullptr;
TEffectForm* Tyros3MasterEQForm = nullptr;

TEffectForm* Tyros4ChorusForm = nullptr;
TEffectForm* Tyros4ReverbForm = nullptr;
TEffectForm* Tyros4MultiPartForm = nullptr;
TEffectForm* Tyros4DSP1Form = nullptr;
TEffectForm* Tyros4MasterEQForm = nullptr;
TEffectForm* Tyros4VocalHarmonyForm = nullptr;
TEffectForm* Tyros4VocalEffectForm = nullptr;

TEffectForm* Tyros5ChorusForm = nullptr;
TEffectForm* Tyros5ReverbForm = nullptr;
TEffectForm* Tyros5MultiPartForm = nullptr;
TEffectForm* Tyros5DSP1Form = nullptr;
TEffectForm* Tyros5MasterEQForm = nullptr;
TEffectForm* Tyros5VocalHarmonyForm = nullptr;
TEffectForm* Tyros5VocalEffectForm = nullptr;

TEffectForm* PSRS900ChorusForm = nullptr;
TEffectForm* PSRS900ReverbForm = nullptr;
TEffectForm* PSRS900MultiPartForm = nullptr;
TEffectForm* PSRS900DSP1Form = nullptr;

TEffectForm* PSRS910ChorusForm = nullptr;
TEffectForm* PSRS910ReverbForm = nullptr;
TEffectForm* PSRS910MultiPartForm = nullptr;
TEffectForm* PSRS910DSP1Form = nullptr;

TEffectForm* PSRS950ChorusForm = nullptr;
TEffectForm* PSRS950ReverbForm = nullptr;
TEffectForm* PSRS950MultiPartForm = nullptr;
TEffectForm* PSRS950DSP1Form = nullptr;

TEffectForm* PSRS970ChorusForm = nullptr;
TEffectForm* PSRS970ReverbForm = nullptr;
TEffectForm* PSRS970MultiPartForm = nullptr;
TEffectForm* PSRS970DSP1Form = nullptr;
TEffectForm* PSRS970MasterEQForm = nullptr;
TEffectForm* PSRS970VocalHarmonyForm = nullptr;
TEffectForm* PSRS970VocalEffectForm = nullptr;

TEffectForm* GenosChorusForm = nullptr;
TEffectForm* GenosReverbForm = nullptr;
TEffectForm* GenosMultiPartForm = nullptr;
TEffectForm* GenosMasterEQForm = nullptr;
TEffectForm* GenosVariationForm = nullptr;
TEffectForm* GenosVocalHarmonyForm = nullptr;
TEffectForm* GenosVocalEffectForm = nullptr;

TEffectForm* Genos2ChorusForm = nullptr;
TEffectForm* Genos2ReverbForm = nullptr;
TEffectForm* Genos2MultiPartForm = nullptr;
TEffectForm* Genos2MasterEQForm = nullptr;
TEffectForm* Genos2VariationForm = nullptr;
TEffectForm* Genos2VocalHarmonyForm = nullptr;
TEffectForm* Genos2VocalEffectForm = nullptr;

TEffectForm* PSRSX900ChorusForm = nullptr;
TEffectForm* PSRSX900ReverbForm = nullptr;
TEffectForm* PSRSX900MultiPartForm = nullptr;
TEffectForm* PSRSX900MasterEQForm = nullptr;
TEffectForm* PSRSX900VariationForm = nullptr;
TEffectForm* PSRSX900VocalHarmonyForm = nullptr;
TEffectForm* PSRSX900VocalEffectForm = nullptr;

TEffectForm* PSRSX920ChorusForm = nullptr;
TEffectForm* PSRSX920ReverbForm = nullptr;
TEffectForm* PSRSX920MultiPartForm = nullptr;
TEffectForm* PSRSX920MasterEQForm = nullptr;
TEffectForm* PSRSX920VariationForm = nullptr;
TEffectForm* PSRSX920VocalHarmonyForm = nullptr;
TEffectForm* PSRSX920VocalEffectForm = nullptr;

TEffectForm* MotifESChorusForm = nullptr;
TEffectForm* MotifESReverbForm = nullptr;
TEffectForm* MotifESMultiPartForm = nullptr;
TEffectForm* MotifESMasterEQForm = nullptr;
TEffectForm* MotifESMasterFXForm = nullptr;

TEffectForm* MotifXSChorusForm = nullptr;
TEffectForm* MotifXSReverbForm = nullptr;
TEffectForm* MotifXSMultiPartForm = nullptr;
TEffectForm* MotifXSMasterEQForm = nullptr;
TEffectForm* MotifXSMasterFXForm = nullptr;

TEffectForm* MotifXFChorusForm = nullptr;
TEffectForm* MotifXFReverbForm = nullptr;
TEffectForm* MotifXFMultiPartForm = nullptr;
TEffectForm* MotifXFMasterEQForm = nullptr;
TEffectForm* MotifXFMasterFXForm = nullptr;

TEffectForm* KorgPaXXXPartEQForm = nullptr;
TEffectForm* RolandIntegra7PartEQForm = nullptr;
TEffectForm* RolandIntegra7PartEQRouteForm = nullptr;
