#include "Registry.h"

#include "AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <utility>

namespace {
QStringList SplitPath(const QString& Path)
{
    return Path.split(QChar('\\'), Qt::SkipEmptyParts);
}

QJsonObject ToJson(const TRegistryStore::TKeyNode& Node)
{
    QJsonObject Obj;
    Obj["name"] = Node.Name;
    QJsonArray Values;
    for (const auto& [Lower, NV] : Node.Values) {
        QJsonObject V;
        V["name"] = NV.Name;
        switch (NV.Value.Type) {
        case TRegValue::String: V["type"] = "sz"; V["data"] = NV.Value.Str; break;
        case TRegValue::Integer: V["type"] = "dword"; V["data"] = NV.Value.Int; break;
        case TRegValue::Binary:
            V["type"] = "binary";
            V["data"] = QString::fromLatin1(NV.Value.Bin.toBase64());
            break;
        }
        Values.append(V);
    }
    Obj["values"] = Values;
    QJsonArray Keys;
    for (const auto& [Lower, Child] : Node.Keys)
        Keys.append(ToJson(*Child));
    Obj["keys"] = Keys;
    return Obj;
}

// The file's shape as ToJson writes it; anything else is a damaged file, not an empty one.
bool IsStoreShape(const QJsonObject& Obj)
{
    if (!Obj["name"].isString() || !Obj["values"].isArray() || !Obj["keys"].isArray())
        return false;
    for (const auto& Item : Obj["values"].toArray()) {
        const QJsonObject V = Item.toObject();
        const QString Type = V["type"].toString();
        if (!Item.isObject() || !V["name"].isString()
            || (Type != "sz" && Type != "dword" && Type != "binary"))
            return false;
    }
    for (const auto& Item : Obj["keys"].toArray())
        if (!Item.isObject() || !IsStoreShape(Item.toObject()))
            return false;
    return true;
}

// A free name beside FileName for its damaged copy: "registry.json.damaged-20261217-2140[-2]".
QString DamagedCopyName(const QString& FileName)
{
    const QString Base = FileName + ".damaged-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    QString Name = Base;
    for (int N = 2; QFileInfo::exists(Name); ++N)
        Name = Base + "-" + QString::number(N);
    return Name;
}

void FromJson(const QJsonObject& Obj, TRegistryStore::TKeyNode& Node)
{
    Node.Name = Obj["name"].toString();
    for (const auto& Item : Obj["values"].toArray()) {
        const QJsonObject V = Item.toObject();
        TRegistryStore::TNamedValue NV;
        NV.Name = V["name"].toString();
        const QString Type = V["type"].toString();
        if (Type == "dword")
            NV.Value = TRegValue::FromInteger(V["data"].toInt());
        else if (Type == "binary")
            NV.Value = TRegValue::FromBinary(QByteArray::fromBase64(V["data"].toString().toLatin1()));
        else
            NV.Value = TRegValue::FromString(V["data"].toString());
        Node.Values[NV.Name.toLower()] = NV;
    }
    for (const auto& Item : Obj["keys"].toArray()) {
        auto Child = std::make_unique<TRegistryStore::TKeyNode>();
        FromJson(Item.toObject(), *Child);
        const QString Lower = Child->Name.toLower();
        Node.Keys[Lower] = std::move(Child);
    }
}
}

TRegistryStore& TRegistryStore::Instance()
{
    static std::mutex Guard;
    static std::unique_ptr<TRegistryStore> Store;
    std::lock_guard Lock(Guard);
    const QString Wanted = DefaultFileName();
    if (!Store || Store->FileName() != Wanted)
        Store = std::make_unique<TRegistryStore>(Wanted);
    return *Store;
}

QString TRegistryStore::DefaultFileName()
{
    const QByteArray Env = qgetenv("TESSARINE_REGISTRY");
    if (!Env.isEmpty())
        return QString::fromLocal8Bit(Env);
    QString Base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (Base.isEmpty())
        Base = QDir::homePath() + "/.config";
    return Base + "/Valdrenk/registry.json";
}

TRegistryStore::TRegistryStore(const QString& FileName) : FFileName(FileName)
{
    Load();
}

TRegistryStore::~TRegistryStore() = default;

QString TRegistryStore::FileName() const
{
    return FFileName;
}

void TRegistryStore::Load()
{
    FRoot = std::make_unique<TKeyNode>();
    FRefused = false;
    QFile File(FFileName);
    if (!File.exists())
        return;   // no file yet: an empty tree, every read gives its default
    const auto Refuse = [this](const QString& Reason) {
        // Writing would replace every setting the user has with the few written this session.
        FRefused = true;
        FLoadProblem = QStringLiteral("The settings file \"%1\" cannot be read: %2.\nThe program runs with "
                                      "default settings and does not change that file.")
                           .arg(QDir::toNativeSeparators(FFileName), Reason);
    };
    if (!File.open(QIODevice::ReadOnly)) {
        Refuse(File.errorString());
        return;
    }
    const QByteArray Bytes = File.readAll();
    if (File.error() != QFileDevice::NoError) {
        Refuse(File.errorString());
        return;
    }
    File.close();
    QJsonParseError Error;
    const QJsonDocument Doc = QJsonDocument::fromJson(Bytes, &Error);
    if (Doc.isObject() && IsStoreShape(Doc.object())) {
        FromJson(Doc.object(), *FRoot);
        return;
    }
    const QString Reason = Bytes.trimmed().isEmpty()       ? QStringLiteral("the file is empty")
                           : Error.error != QJsonParseError::NoError ? Error.errorString() + " at byte "
                                                                           + QString::number(Error.offset)
                                                                     : QStringLiteral("not a settings tree");
    // The damaged file goes aside whole, so nothing of it is lost when defaults are written.
    const QString Copy = DamagedCopyName(FFileName);
    if (!QFile::rename(FFileName, Copy)) {
        Refuse(Reason);
        return;
    }
    FLoadProblem = QStringLiteral("The settings file \"%1\" is damaged (%2).\nIt was kept as \"%3\"; the program "
                                  "starts with default settings.")
                       .arg(QDir::toNativeSeparators(FFileName), Reason, QDir::toNativeSeparators(Copy));
}

QString TRegistryStore::TakeLoadProblem()
{
    std::lock_guard Lock(FMutex);
    return std::exchange(FLoadProblem, QString());
}

bool TRegistryStore::Refused() const
{
    std::lock_guard Lock(FMutex);
    return FRefused;
}

void TRegistryStore::Reload()
{
    std::lock_guard Lock(FMutex);
    Load();
}

bool TRegistryStore::Save()
{
    if (FUpdateDepth > 0) {
        FDirty = true;
        return true;
    }
    FDirty = false;
    if (FRefused)
        return false;
    QDir().mkpath(QFileInfo(FFileName).absolutePath());
    const QByteArray Json = QJsonDocument(ToJson(*FRoot)).toJson(QJsonDocument::Indented);
    return WriteFileAtomic(FFileName, std::span(reinterpret_cast<const std::uint8_t*>(Json.constData()),
                                                static_cast<std::size_t>(Json.size())));
}

TRegistryStore::TKeyNode* TRegistryStore::Find(const QString& Path) const
{
    TKeyNode* Node = FRoot.get();
    for (const QString& Part : SplitPath(Path)) {
        const auto It = Node->Keys.find(Part.toLower());
        if (It == Node->Keys.end())
            return nullptr;
        Node = It->second.get();
    }
    return Node;
}

TRegistryStore::TKeyNode* TRegistryStore::FindOrCreate(const QString& Path)
{
    TKeyNode* Node = FRoot.get();
    for (const QString& Part : SplitPath(Path)) {
        auto& Slot = Node->Keys[Part.toLower()];
        if (!Slot) {
            Slot = std::make_unique<TKeyNode>();
            Slot->Name = Part;
        }
        Node = Slot.get();
    }
    return Node;
}

bool TRegistryStore::KeyExists(const QString& Path) const
{
    std::lock_guard Lock(FMutex);
    return Find(Path) != nullptr;
}

bool TRegistryStore::CreateKey(const QString& Path)
{
    std::lock_guard Lock(FMutex);
    if (Find(Path))
        return true;
    FindOrCreate(Path);
    return Save();
}

bool TRegistryStore::DeleteKey(const QString& Path)
{
    std::lock_guard Lock(FMutex);
    QStringList Parts = SplitPath(Path);
    if (Parts.isEmpty())
        return false;
    const QString Last = Parts.takeLast();
    TKeyNode* Parent = Find(Parts.join('\\'));
    if (!Parent || Parent->Keys.erase(Last.toLower()) == 0)
        return false;
    return Save();
}

QStringList TRegistryStore::KeyNames(const QString& Path) const
{
    std::lock_guard Lock(FMutex);
    QStringList Names;
    if (const TKeyNode* Node = Find(Path))
        for (const auto& [Lower, Child] : Node->Keys)
            Names << Child->Name;
    return Names;
}

QStringList TRegistryStore::ValueNames(const QString& Path) const
{
    std::lock_guard Lock(FMutex);
    QStringList Names;
    if (const TKeyNode* Node = Find(Path))
        for (const auto& [Lower, NV] : Node->Values)
            Names << NV.Name;
    return Names;
}

std::optional<TRegValue> TRegistryStore::Read(const QString& Path, const QString& Name) const
{
    std::lock_guard Lock(FMutex);
    const TKeyNode* Node = Find(Path);
    if (!Node)
        return std::nullopt;
    const auto It = Node->Values.find(Name.toLower());
    if (It == Node->Values.end())
        return std::nullopt;
    return It->second.Value;
}

bool TRegistryStore::Write(const QString& Path, const QString& Name, const TRegValue& Value)
{
    std::lock_guard Lock(FMutex);
    TKeyNode* Node = FindOrCreate(Path);
    auto& Slot = Node->Values[Name.toLower()];
    if (Slot.Name.isEmpty())
        Slot.Name = Name;   // an existing value keeps its first spelling
    Slot.Value = Value;
    return Save();
}

bool TRegistryStore::DeleteValue(const QString& Path, const QString& Name)
{
    std::lock_guard Lock(FMutex);
    TKeyNode* Node = Find(Path);
    if (!Node || Node->Values.erase(Name.toLower()) == 0)
        return false;
    return Save();
}

void TRegistryStore::BeginUpdate()
{
    std::lock_guard Lock(FMutex);
    ++FUpdateDepth;
}

bool TRegistryStore::EndUpdate()
{
    std::lock_guard Lock(FMutex);
    if (FUpdateDepth > 0 && --FUpdateDepth == 0 && FDirty)
        return Save();
    return true;
}

const TRegistryStore::TKeyNode& TRegistryStore::Root() const
{
    return *FRoot;
}
