#include "QV_MidiFunctions.h"

#include "QV_SongFields.h"
#include "QV_SongNotifier.h"

TMidiFunctions* MidiFunctions = nullptr;

TMidiFunctions::TMidiFunctions(TSongFields& Song) : Song(Song), FSongContext(std::make_unique<QObject>())
{
    DataModuleCreate();
    // The pointers kept here go with the song's events.
    QObject::connect(&Song.Notifier(), &TSongNotifier::SongCleared, FSongContext.get(), [this] { ForgetSongEvents(); });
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
