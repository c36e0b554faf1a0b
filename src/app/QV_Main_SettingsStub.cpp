// Stand-ins for the main window's settings routines until the settings module brings them: each
// writes one value under the program key. A failed write shows the store's warning and goes on.
#include "QV_Main.h"

#include "platform/Dialogs.h"
#include "platform/Registry.h"

namespace {
void WriteValue(TMainForm* Form, const QString& Key, const TRegValue& Value)
{
    const QString Path = "SOFTWARE\\Valdrenk\\" + ProgramTitle;
    if (!TRegistryStore::Instance().Write(Path, Key, Value))
        ShowMessage(Form, "Cannot write the setting \"" + Key + "\".", "Error", TMsgIcon::Warning);
}
}

void TMainForm::WriteBoolToUserRegistry(const QString& Key, bool Contens)
{
    WriteValue(this, Key, TRegValue::FromInteger(Contens ? 1 : 0));
}

void TMainForm::WriteStrToUserRegistry(const QString& Key, const QString& Contens)
{
    WriteValue(this, Key, TRegValue::FromString(Contens));
}
