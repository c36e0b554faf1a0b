#include "QV_SongNotifier.h"
