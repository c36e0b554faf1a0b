#pragma once
// Settings component over the per-user registry store: a base path, switches for creating keys and
// for writing defaults back, and an error hook. A use is always bracketed: set the properties,
// Open, one or two operations, Close. Every operation opens its key and lets go of it again.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class TRegistryStore;
struct TRegValue;

// Roots in their registry order (0 to 5).
enum HKeys {
    kHKEY_CLASSES_ROOT,
    kHKEY_CURRENT_USER,
    kHKEY_LOCAL_MACHINE,
    kHKEY_USERS,
    kHKEY_CURRENT_CONFIG,
    kHKEY_DYN_DATA
};

// Sender, whether the error would have been shown in a box, and the error's text.
using TMyRegistryError = std::function<void(QObject* Sender, bool IsBox, const QString& EMessage)>;

class TMyRegistry : public QObject
{
    Q_OBJECT
public:
    explicit TMyRegistry(QObject* Owner = nullptr);
    ~TMyRegistry() override;

    bool CanCreate = false;              // opening a missing key creates it
    bool SaveNewKey = true;              // a read that gives the default writes the default back
    QString RegPath;                     // below the root; a leading "\" makes no difference
    HKeys RootKey = kHKEY_LOCAL_MACHINE;
    TMyRegistryError OnError;            // when set, errors go here and nothing is shown

    // Reports "You must insert a registry string !!" and stays closed when RegPath is blank.
    void Open();
    void Close();
    bool IsOpen() const { return REG != nullptr; }

    // Section and Group are paths below RegPath (empty for RegPath itself); Ident is a value name,
    // for KeyExists and DeleteKey a subkey name.
    bool ValueExists(const QString& Section, const QString& Ident);
    bool KeyExists(const QString& Section, const QString& Ident);
    // A missing string value reads as empty text; a value of another kind gives Default.
    QString ReadString(const QString& Section, const QString& Ident, const QString& Default);
    // A missing value or one of another kind gives Default.
    std::int32_t ReadInteger(const QString& Section, const QString& Ident, std::int32_t Default);
    bool ReadBool(const QString& Section, const QString& Ident, bool Default);   // not 0 is true
    void WriteString(const QString& Group, const QString& Ident, const QString& Value);
    void WriteInteger(const QString& Group, const QString& Ident, std::int32_t Value);
    void WriteBool(const QString& Group, const QString& Ident, bool Value);      // stored as 0 or 1
    void DeleteKey(const QString& Section, const QString& Ident);                // with all below it
    void DeleteValue(const QString& Section, const QString& Ident);

private:
    enum TKeyState { ksOpen, ksNotOpen, ksMissing, ksNotCreated };
    // Finds the key RegPath + Section (creating it when CanCreate) and gives its path in the store.
    [[nodiscard]] TKeyState OpenKey(const QString& Section, QString& Path);
    std::optional<TRegValue> ReadValue(const QString& Section, const QString& Ident, bool& Opened);
    void Write(const QString& Group, const QString& Ident, const TRegValue& Value);
    void ReportError(bool IsBox, const QString& EMessage);

    TRegistryStore* REG = nullptr;       // the store while open; owned by the store itself
};
