#include "QV_RemoveCountIns.h"

TRemoveCountIns* RemoveCountIns = nullptr;
