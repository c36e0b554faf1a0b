#include "MyRegistry.h"

#include "platform/Dialogs.h"
#include "platform/Registry.h"

#include <exception>

namespace {
// The store holds the current user's tree; the other roots live in a branch of their own name,
// so a component pointed at them keeps working without touching the user's settings.
QString RootPrefix(HKeys Root)
{
    switch (Root) {
    case kHKEY_CURRENT_USER: return {};
    case kHKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT\\");
    case kHKEY_USERS: return QStringLiteral("HKEY_USERS\\");
    case kHKEY_CURRENT_CONFIG: return QStringLiteral("HKEY_CURRENT_CONFIG\\");
    case kHKEY_DYN_DATA: return QStringLiteral("HKEY_DYN_DATA\\");
    case kHKEY_LOCAL_MACHINE: break;
    }
    return QStringLiteral("HKEY_LOCAL_MACHINE\\");
}

QString JoinPath(const QString& Base, const QString& Section)
{
    if (Section.isEmpty())
        return Base;
    return Base + QChar('\\') + Section;
}
}

TMyRegistry::TMyRegistry(QObject* Owner) : QObject(Owner)
{
    setObjectName(QStringLiteral("MyRegistry"));
}

TMyRegistry::~TMyRegistry() = default;

void TMyRegistry::Open()
{
    if (RegPath.trimmed().isEmpty()) {
        ReportError(true, QStringLiteral("You must insert a registry string !!"));
        return;
    }
    if (!REG)
        REG = &TRegistryStore::Instance();
    if (!RegPath.endsWith(QChar('\\')))
        RegPath += QChar('\\');
}

void TMyRegistry::Close()
{
    REG = nullptr;
}

TMyRegistry::TKeyState TMyRegistry::OpenKey(const QString& Section, QString& Path)
{
    if (!REG)
        return ksNotOpen;
    Path = JoinPath(RootPrefix(RootKey) + RegPath, Section);
    if (REG->KeyExists(Path))
        return ksOpen;
    if (!CanCreate)
        return ksMissing;
    if (REG->CreateKey(Path))
        return ksOpen;
    REG->Reload();   // the failed save must not leave the new key behind in memory
    return ksNotCreated;
}

bool TMyRegistry::ValueExists(const QString& Section, const QString& Ident)
{
    QString Path;
    return OpenKey(Section, Path) == ksOpen && REG->Read(Path, Ident).has_value();
}

bool TMyRegistry::KeyExists(const QString& Section, const QString& Ident)
{
    QString Path;
    return OpenKey(Section, Path) == ksOpen && REG->KeyExists(JoinPath(Path, Ident));
}

std::optional<TRegValue> TMyRegistry::ReadValue(const QString& Section, const QString& Ident, bool& Opened)
{
    QString Path;
    Opened = OpenKey(Section, Path) == ksOpen;
    return Opened ? REG->Read(Path, Ident) : std::nullopt;
}

QString TMyRegistry::ReadString(const QString& Section, const QString& Ident, const QString& Default)
{
    bool Opened = false;
    const auto Value = ReadValue(Section, Ident, Opened);
    QString Result;   // a missing string reads as empty text, not as an error
    if (Value && Value->Type != TRegValue::String) {
        ReportError(false, QStringLiteral("Invalid data type for '%1'").arg(Ident));
        Result = Default;
    } else if (Value) {
        Result = Value->Str;
    }
    if (SaveNewKey && Opened && Result == Default)
        WriteString(Section, Ident, Default);
    return Result;
}

std::int32_t TMyRegistry::ReadInteger(const QString& Section, const QString& Ident, std::int32_t Default)
{
    bool Opened = false;
    const auto Value = ReadValue(Section, Ident, Opened);
    std::int32_t Result = Default;
    if (Value && Value->Type == TRegValue::Integer)
        Result = Value->Int;
    else
        ReportError(false, QStringLiteral("Invalid data type for '%1'").arg(Ident));
    if (SaveNewKey && Opened && Result == Default)
        WriteInteger(Section, Ident, Default);
    return Result;
}

bool TMyRegistry::ReadBool(const QString& Section, const QString& Ident, bool Default)
{
    bool Opened = false;
    const auto Value = ReadValue(Section, Ident, Opened);
    bool Result = Default;
    if (Value && Value->Type == TRegValue::Integer)
        Result = Value->Int != 0;
    else
        ReportError(false, QStringLiteral("Invalid data type for '%1'").arg(Ident));
    if (SaveNewKey && Opened && Result == Default)
        WriteBool(Section, Ident, Default);
    return Result;
}

void TMyRegistry::Write(const QString& Group, const QString& Ident, const TRegValue& Value)
{
    QString Path;
    switch (OpenKey(Group, Path)) {
    case ksOpen: break;
    case ksNotOpen:
        ReportError(true, QStringLiteral("Failed to set data for '%1'").arg(Ident));
        return;
    case ksMissing:
    case ksNotCreated:
        ReportError(true, QStringLiteral("Failed to create key '%1'").arg(Path));
        return;
    }
    if (!REG->Write(Path, Ident, Value)) {
        // The store keeps the change in memory although its file refused it: forget it again, so
        // the value counts as not stored.
        REG->Reload();
        ReportError(true, QStringLiteral("Failed to set data for '%1'").arg(Ident));
    }
}

void TMyRegistry::WriteString(const QString& Group, const QString& Ident, const QString& Value)
{
    Write(Group, Ident, TRegValue::FromString(Value));
}

void TMyRegistry::WriteInteger(const QString& Group, const QString& Ident, std::int32_t Value)
{
    Write(Group, Ident, TRegValue::FromInteger(Value));
}

void TMyRegistry::WriteBool(const QString& Group, const QString& Ident, bool Value)
{
    Write(Group, Ident, TRegValue::FromInteger(Value ? 1 : 0));
}

void TMyRegistry::DeleteKey(const QString& Section, const QString& Ident)
{
    QString Path;
    bool Deleted = false;
    if (OpenKey(Section, Path) == ksOpen && REG->KeyExists(JoinPath(Path, Ident))) {
        Deleted = REG->DeleteKey(JoinPath(Path, Ident));
        if (!Deleted)
            REG->Reload();   // refused by the file: the key stays
    }
    if (!Deleted)
        ReportError(false, "The key " + Ident + " was not deleted!");
}

void TMyRegistry::DeleteValue(const QString& Section, const QString& Ident)
{
    QString Path;
    bool Deleted = false;
    if (OpenKey(Section, Path) == ksOpen && REG->Read(Path, Ident)) {
        Deleted = REG->DeleteValue(Path, Ident);
        if (!Deleted)
            REG->Reload();   // refused by the file: the value stays
    }
    if (!Deleted)
        ReportError(false, "The Value " + Ident + " was not deleted!");
}

void TMyRegistry::ReportError(bool IsBox, const QString& EMessage)
{
    // An unreadable settings file was reported once at start; every write failing after it
    // would only repeat that.
    if (REG && REG->Refused())
        return;
    if (OnError) {
        OnError(this, IsBox, EMessage);
        return;
    }
    if (IsBox)
        Dialogs().MessageBox(nullptr, EMessage, QStringLiteral("Error"), TMsgButtons::OK, TMsgIcon::Warning);
}

#include "moc_MyRegistry.cpp"
