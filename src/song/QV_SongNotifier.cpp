#include "QV_SongNotifier.h"

#include "moc_QV_SongNotifier.cpp"
