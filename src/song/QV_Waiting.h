#pragma once
// Calls that reached a module still waiting to be built, oldest first, each as its name and
// argument ("DoOpenMidifile /songs/a.mid"). The stand-ins record here so tests can see the call;
// the modules' own issues replace the stand-ins and this list with them.
#include <QStringList>

QStringList& WaitingCalls();
void RecordWaitingCall(const QString& Call);
