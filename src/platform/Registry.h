#pragma once
// The per-user settings tree: keys separated by "\", each holding named values of three types.
// Stored in one file ($TESSARINE_REGISTRY, else $XDG_CONFIG_HOME/Valdrenk/registry.json); every
// change is written atomically. Key and value names compare without regard to case and keep the
// spelling they were created with.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

struct TRegValue
{
    enum TType { String, Integer, Binary } Type = String;
    QString Str;
    qint32 Int = 0;
    QByteArray Bin;

    static TRegValue FromString(const QString& S) { TRegValue V; V.Type = String; V.Str = S; return V; }
    static TRegValue FromInteger(qint32 I) { TRegValue V; V.Type = Integer; V.Int = I; return V; }
    static TRegValue FromBinary(const QByteArray& B) { TRegValue V; V.Type = Binary; V.Bin = B; return V; }
    bool operator==(const TRegValue&) const = default;
};

class TRegistryStore
{
public:
    // The store of this user; reloaded when $TESSARINE_REGISTRY points somewhere new.
    static TRegistryStore& Instance();

    explicit TRegistryStore(const QString& FileName);
    ~TRegistryStore();

    QString FileName() const;
    static QString DefaultFileName();

    bool KeyExists(const QString& Path) const;
    bool CreateKey(const QString& Path);              // false only when the file cannot be written
    bool DeleteKey(const QString& Path);              // with everything below; false when missing
    QStringList KeyNames(const QString& Path) const;  // direct subkeys, as written
    QStringList ValueNames(const QString& Path) const;

    std::optional<TRegValue> Read(const QString& Path, const QString& Name) const;
    bool Write(const QString& Path, const QString& Name, const TRegValue& Value);  // creates the key
    bool DeleteValue(const QString& Path, const QString& Name);

    // While a batch is open changes are kept in memory; closing the last one writes the file once.
    void BeginUpdate();
    bool EndUpdate();

    // Throws away the memory copy and reads the file again.
    void Reload();

    // What went wrong reading the file, for the user, once: a damaged file was moved aside (the
    // store starts empty) or the file could not be read at all. Empty when the file was fine.
    QString TakeLoadProblem();
    // The file exists but could not be read: it is never overwritten and every write fails.
    bool Refused() const;

    // The whole tree, for export; Visit gets each key path (as written) before its values.
    struct TKeyNode;
    const TKeyNode& Root() const;

    struct TNamedValue { QString Name; TRegValue Value; };
    struct TKeyNode
    {
        QString Name;
        std::map<QString, std::unique_ptr<TKeyNode>> Keys;   // by lower-case name
        std::map<QString, TNamedValue> Values;               // by lower-case name
    };

private:
    TKeyNode* Find(const QString& Path) const;
    TKeyNode* FindOrCreate(const QString& Path);
    bool Save();
    void Load();

    mutable std::recursive_mutex FMutex;
    QString FFileName;
    std::unique_ptr<TKeyNode> FRoot;
    int FUpdateDepth = 0;
    bool FDirty = false;
    bool FRefused = false;
    QString FLoadProblem;
};
