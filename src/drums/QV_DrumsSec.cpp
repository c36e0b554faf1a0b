#include "QV_DrumsSec.h"

TDrumsSecForm* DrumsSecForm = nullptr;
