#include "QV_DrumsThird.h"

TDrumsThirdForm* DrumsThirdForm = nullptr;
