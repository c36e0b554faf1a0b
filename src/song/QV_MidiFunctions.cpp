#include "QV_MidiFunctions.h"

TMidiFunctions* MidiFunctions = nullptr;

TMidiFunctions::TMidiFunctions(TSongFields& Song) : Song(Song)
{
    DataModuleCreate();
}

TMidiFunctions::~TMidiFunctions()
{
    DataModuleDestroy();
}

void TMidiFunctions::DataModuleCreate()
{
    UnmixFormat0 = true;
    ProjectSourceData.clear();
    SongNameMidiEvent = nullptr;
}

void TMidiFunctions::DataModuleDestroy()
{
    ProjectSourceData.clear();
}

void TMidiFunctions::ForgetSongEvents()
{
    GM2ResetEvent = nullptr;
    XFKeySignEvent = nullptr;
    XGResetEvent = nullptr;
    SongNameMidiEvent = nullptr;
}
