#include "QV_KetronPatches.h"

#include "app/QV_Settings.h"
#include "platform/Dialogs.h"
#include "song/QV_ProgramTitle.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {
struct TRow
{
    int Line = 0;   // in the file, from 1
    QString Text;
    QString Category;   // trimmed; an empty one is the row's above
};

// Blanks and control characters at both ends of a category go.
QString TrimCategory(const QString& Text)
{
    qsizetype B = 0, E = Text.size();
    while (B < E && Text[B].unicode() <= 32)
        ++B;
    while (E > B && Text[E - 1].unicode() <= 32)
        --E;
    return Text.mid(B, E - B);
}

// Empty rows are skipped: an empty line (or two breaks at the end) in a user's file must not
// stop the import of the rows after it.
std::vector<TRow> NumberRows(const QStringList& Lines)
{
    std::vector<TRow> Rows;
    QString Above;
    for (int I = 0; I < Lines.size(); ++I) {
        if (Lines[I].isEmpty())
            continue;
        QString Category = TrimCategory(Lines[I].section('\t', 0, 0));
        if (Category.isEmpty())
            Category = Above;
        Above = Category;
        Rows.push_back({I + 1, Lines[I], Category});
    }
    return Rows;
}

// Case does not split a category's rows apart: categories alphabetical ignoring case, equal
// texts together, then the voices by name.
void SortRows(std::vector<TRow>& Rows)
{
    std::stable_sort(Rows.begin(), Rows.end(), [](const TRow& A, const TRow& B) {
        if (const int C = QString::localeAwareCompare(A.Category.toCaseFolded(), B.Category.toCaseFolded()))
            return C < 0;
        if (A.Category != B.Category)
            return A.Category < B.Category;
        // The rest of the row, so that a row whose category column was left empty sorts by name too.
        return QString::localeAwareCompare(A.Text.section('\t', 1).toCaseFolded(),
                                           B.Text.section('\t', 1).toCaseFolded())
               < 0;
    });
}

QStringList ResourceRows(const QString& Name)
{
    return ReadTextLines(":/patches/data/" + Name);
}

// The program number before the first blank of a kit row, or nothing.
std::optional<int> KitNumber(const QString& Row)
{
    bool Ok = false;
    const int N = Row.section(' ', 0, 0).toInt(&Ok);
    return Ok ? std::optional<int>(N) : std::nullopt;
}

QString KitName(const QString& Row)
{
    const int Blank = Row.indexOf(' ');
    return Blank < 0 ? QString() : Row.mid(Blank + 1).section('\t', 0, 0);
}
}

std::bitset<128> KetronSet(std::initializer_list<std::pair<int, int>> Ranges)
{
    std::bitset<128> Set;
    for (auto [From, To] : Ranges)
        for (int N = From; N <= To; ++N)
            Set.set(static_cast<std::size_t>(N));
    return Set;
}

std::bitset<128> KetronKitSetB()
{
    return KetronSet({{0, 3}, {7, 14}, {16, 17}, {22, 30}, {32, 35}, {40, 44}, {48, 63}});
}

namespace {
TVoiceBrowserProfile KetronFrame(int InstrumValue, const QString& Model, int Height, bool FirstNoteOnClick)
{
    return {.InstrumValue = InstrumValue,
            .ObjectName = "",
            .Caption = " Ketron " + Model,
            .EnglishCaption = {},
            .ClientSize = {316, Height},
            .Send = TBrowserSend::Full,
            .FirstNoteOnClick = FirstNoteOnClick,
            .CategoryLists = true};
}
}

TKetronModel KetronFourColumnModel(int InstrumValue, const QString& Model, std::bitset<128> SoundBanks,
                                   std::bitset<128> KitPrograms)
{
    return {.Frame = KetronFrame(InstrumValue, Model, 289, false),
            .Model = Model,
            .FiveColumns = false,
            .RequiredRows = 0,
            .EmptyFileCounts = false,
            .SortRows = true,
            .DrumPartIsDrums = true,
            .LiveDrumBank = false,
            .SoundBanks = SoundBanks,
            .KitPrograms = KitPrograms,
            .KitFallback = "Standard 1",
            .KitFallbackName = "Standard 1 (SD)"};
}

TKetronModel KetronFiveColumnModel(int InstrumValue, const QString& Model, int RequiredRows, bool LiveDrumBank,
                                   bool FirstNoteOnClick)
{
    return {.Frame = KetronFrame(InstrumValue, Model, 306, FirstNoteOnClick),
            .Model = Model,
            .FiveColumns = true,
            .RequiredRows = RequiredRows,
            .EmptyFileCounts = RequiredRows == 0,
            .SortRows = false,
            .DrumPartIsDrums = false,
            .LiveDrumBank = LiveDrumBank,
            .SoundBanks = KetronSet({{0, 1}, {10, 10}}),
            .KitPrograms = KetronSet({{0, 127}}),
            .KitFallback = "Standard",
            .KitFallbackName = "Standard"};
}

QStringList TKetronPatches::OverrideFolders()
{
    if (!ListFolders.isEmpty())
        return ListFolders;
    const QString Env = qEnvironmentVariable("XDG_DATA_HOME");
    return {QCoreApplication::applicationDirPath(),
            (Env.isEmpty() ? QDir::homePath() + "/.local/share" : Env) + "/tessarine"};
}

TKetronPatches::TKetronPatches(const TKetronModel& Model, TSettingsFields& Song, TMidiPlayer* Player,
                               TBrowserHost* Host, QWidget* Parent)
    : TVoiceBrowser(Model.Frame, Song, Player, Host, Parent), Model(Model)
{
    setObjectName("Ketron" + Model.Model + "Patches");
    SourceData = ResourceRows("Ketron_" + Model.Model + ".txt");
    DrumSet = ResourceRows("Ketron_" + Model.Model + "_DrumSet.txt");
    for (const QString& Row : DrumSet)
        LB_Drums->addItem(KitName(Row));
    if (Model.FiveColumns) {
        LiveDrums = ResourceRows("Ketron_" + Model.Model + "_LiveDrums.txt");
        RB_GM2 = new QRadioButton(QString::fromUtf8("Werksklänge"), this);
        RB_GM2->setObjectName("RB_GM2");
        RB_GM2->setChecked(true);
        RB_User = new QRadioButton("User Voices", this);
        RB_User->setObjectName("RB_User");
        LB_User = new QListWidget(this);
        LB_User->setObjectName("LB_User");
        LB_User->installEventFilter(this);
        LB_User->hide();
        connect(RB_GM2, &QRadioButton::clicked, this, &TKetronPatches::RB_GM2Click);
        connect(RB_User, &QRadioButton::clicked, this, &TKetronPatches::RB_UserClick);
        OnRowChosen(LB_User, [this] { LB_UserClick(); });
    }
    LayOut();
    if (!Song.IsGerman() && !Model.FiveColumns)
        Btn_GoToFirstNote->setToolTip("goto first note");
    BuildTables();

    connect(LB_Categories, &QListWidget::currentRowChanged, this, &TKetronPatches::LB_CategoriesClick);
    OnRowChosen(LB_Variations, [this] { LB_VariationsClick(); });
    OnRowChosen(LB_Drums, [this] { LB_DrumsClick(); });
}

void TKetronPatches::LayOut()
{
    // The five-column windows have the radio buttons on top: everything else sits 17 lower.
    const int D = Model.FiveColumns ? 17 : 0;
    L_Categories->move(12, 6 + D);
    L_Tones->move(132, 6 + D);
    LB_Categories->setGeometry(8, 24 + D, 110, 225);
    LB_Variations->setGeometry(126, 24 + D, 181, 225);
    LB_Drums->setGeometry(8, 24 + D, 300, 225);
    CB_Solo->setGeometry(267, 4, 45, 17);
    Btn_SaveToRevoicer->setGeometry(8, 257 + D, 120, 25);
    Btn_GoToFirstNote->setGeometry(140, 257 + D, 31, 25);
    Btn_OK->setGeometry(184, 257 + D, 44, 25);
    Btn_Cancel->setGeometry(238, 257 + D, 70, 25);
    if (Model.FiveColumns) {
        RB_GM2->move(8, 6);
        RB_User->move(114, 6);
        LB_User->setGeometry(8, 42, 300, 225);
    }
}

// --- Tables -------------------------------------------------------------------------------------

void TKetronPatches::BuildTables()
{
    const QString Prefix = "_Ketron_" + Model.Model;
    std::optional<QStringList> File;
    for (const QString& Folder : OverrideFolders())
        if ((File = ReadOverrideRows(Folder + "/" + Prefix + ".txt")))
            break;
    std::vector<TRow> Rows = NumberRows(File.value_or(QStringList()));
    // A list that does not fit the instrument's own row count is not the instrument's list.
    const bool UseFile = File
                         && (Model.RequiredRows > 0 ? static_cast<int>(Rows.size()) == Model.RequiredRows
                                                    : !Rows.empty() || Model.EmptyFileCounts);
    if (!UseFile)
        Rows = NumberRows(SourceData);
    if (Model.SortRows)
        SortRows(Rows);

    // A bad row is reported with its line and left out; the rows around it are kept.
    const int Columns = Model.FiveColumns ? 5 : 4;
    QStringList Bad;
    QString Last;
    for (const TRow& R : Rows) {
        const QStringList F = SplitFields(R.Text);
        std::optional<int> Msb, Lsb, Program;
        if (F.size() >= Columns) {
            Msb = ParseStrictInt(F[2], 0, 127);
            Lsb = Model.FiveColumns ? ParseStrictInt(F[3], 0, 127) : std::optional<int>(0);
            Program = ParseStrictInt(F[Columns - 1], 1, 128);
        }
        if (!Msb || !Lsb || !Program) {
            Bad << QString::fromUtf8("Fehler in Zeile %1 beim Import der Sounds für Ketron %2").arg(R.Line).arg(Model.Model);
            continue;
        }
        // Equal texts that are not adjacent make separate categories, as the rows come.
        if (SoundsArr.empty() || R.Category != Last) {
            LB_Categories->addItem(R.Category);
            Last = R.Category;
        }
        SoundsArr.push_back({LB_Categories->count() - 1, static_cast<std::int8_t>(*Msb), static_cast<std::int8_t>(*Lsb),
                             F[1], static_cast<std::int8_t>(*Program - 1)});
    }
    ListWarnings << Bad;
    if (!Bad.isEmpty())
        ShowMessage(this, Bad.join('\n'), ApplicationTitle(), TMsgIcon::None);
    if (!Model.FiveColumns)
        return;

    for (const QString& Row : LiveDrums) {
        const QStringList F = SplitFields(Row);
        const auto N = ParseStrictInt(F.value(0), 1, 128);
        if (!N || F.size() < 2)
            continue;
        const auto P = static_cast<std::int8_t>(*N - 1);
        LiveDrumsArr[static_cast<std::size_t>(*N - 1)] = {0, 4, 0, F[1], P};
    }

    std::optional<QStringList> User;
    for (const QString& Folder : OverrideFolders())
        if ((User = ReadOverrideRows(Folder + "/" + Prefix + "_User.txt")))
            break;
    if (User && User->size() == 128) {
        LB_User->addItems(*User);
    } else {
        for (int I = 1; I <= 128; ++I)
            LB_User->addItem("User Voice " + QString::number(I));
    }
}

// --- Browsing -----------------------------------------------------------------------------------

void TKetronPatches::LB_CategoriesClick()
{
    const QSignalBlocker Block(LB_Variations);
    LB_Variations->clear();
    const int C = LB_Categories->currentRow();
    for (const TKetronVoice& V : SoundsArr)
        if (V.CatIndex == C)
            LB_Variations->addItem(V.Name);
    LB_Variations->setCurrentRow(-1);
}

void TKetronPatches::LB_VariationsClick()
{
    const int C = LB_Categories->currentRow(), Row = LB_Variations->currentRow();
    int N = -1;
    for (const TKetronVoice& V : SoundsArr) {
        if (V.CatIndex != C || ++N != Row)
            continue;
        CC00 = V.CC00;
        CC32 = V.CC32;
        Patch = V.Patch;
        PreviewSend();
        break;
    }
    UpdateRevoicerButton();
}

void TKetronPatches::LB_DrumsClick()
{
    const auto N = KitNumber(DrumSet.value(LB_Drums->currentRow()));
    if (!N || *N < 0 || *N > 127 || !Model.KitPrograms.test(static_cast<std::size_t>(*N)))
        return;
    Patch = static_cast<std::int8_t>(*N);
    PreviewKit();
    TellDrumEditorsOfKit();
}

void TKetronPatches::LB_UserClick()
{
    CC00 = 2;
    CC32 = 0;
    Patch = static_cast<std::int8_t>(LB_User->currentRow());
    PreviewSend();
}

void TKetronPatches::RB_GM2Click()
{
    LB_User->hide();
    if (CC00 == 2) {
        SelectRow(LB_Categories, -1);
        const QSignalBlocker Block(LB_Variations);
        LB_Variations->clear();
    }
}

void TKetronPatches::RB_UserClick()
{
    if (CC00 != 2)
        SelectRow(LB_User, -1);
    LB_User->show();
    LB_User->raise();
}

int TKetronPatches::FindVoice(int Msb, int Program) const
{
    for (std::size_t I = 0; I < SoundsArr.size(); ++I)
        if (SoundsArr[I].CC00 == Msb && SoundsArr[I].Patch == Program)
            return static_cast<int>(I);
    return -1;
}

void TKetronPatches::ShowVoice(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(SoundsArr.size())) {
        SelectRow(LB_Categories, -1);
        const QSignalBlocker Block(LB_Variations);
        LB_Variations->clear();
        return;
    }
    const int C = SoundsArr[static_cast<std::size_t>(Index)].CatIndex;
    SelectRow(LB_Categories, C);
    LB_CategoriesClick();
    int Row = 0;
    for (int I = 0; I < Index; ++I)
        Row += SoundsArr[static_cast<std::size_t>(I)].CatIndex == C;
    SelectRow(LB_Variations, Row);
}

int TKetronPatches::FindKitRow(int Program) const
{
    for (int I = 0; I < DrumSet.size(); ++I)
        if (KitNumber(DrumSet[I]) == Program)
            return I;
    return -1;
}

// --- Voice names --------------------------------------------------------------------------------

QString TKetronPatches::UnknownSound() const
{
    return Text("Unbek. Sound", "Unknown sound");
}

QString TKetronPatches::UnknownKit() const
{
    return Text("Unbek. Drumset", "Unknown drumset");
}

QString TKetronPatches::SoundName(int Msb, int Program, bool& Found) const
{
    Found = true;
    if (Model.FiveColumns && Msb == 2)
        return Program >= 0 && Program < LB_User->count() ? LB_User->item(Program)->text() : QString();
    if (Model.LiveDrumBank && Msb == 4)
        return Program >= 0 && Program < 128 ? LiveDrumsArr[static_cast<std::size_t>(Program)].Name : QString();
    if (Msb >= 0 && Msb < 128 && Model.SoundBanks.test(static_cast<std::size_t>(Msb)))
        if (const int I = FindVoice(Msb, Program); I >= 0)
            return SoundsArr[static_cast<std::size_t>(I)].Name;
    Found = false;
    if (!Song.AutoProgChange)
        return UnknownSound();
    const int I = FindVoice(0, Program);
    return I >= 0 ? SoundsArr[static_cast<std::size_t>(I)].Name : QString();
}

QString TKetronPatches::PatchName(int MChannel)
{
    Q_ASSERT(MChannel >= 0 && MChannel < 16);
    TMidiChannelData& D = Song.MidiData[static_cast<std::size_t>(MChannel)];
    if (D.Patch < 0)
        return QStringLiteral("???");
    const bool Auto = Song.AutoProgChange;
    // These instruments take no bank LSB from a song.
    if (Auto)
        SwitchBankOff(D, 32);
    const int Msb = SlotCtrlValue(D, 0), Prog = D.Patch;
    auto BankToZero = [&D] {
        TCtrlRec& R = D.CtrlArray[0];
        R.Value = 0;
        if (R.Event) {
            R.Event->DLength = 3;
            R.Event->Value[2] = 0;
        }
    };
    if (MChannel == 9 || (Model.DrumPartIsDrums && D.DrumPart != 0)) {
        QString Name;
        if (const int Row = FindKitRow(Prog); Row >= 0) {
            Name = KitName(DrumSet[Row]);
        } else if (Auto) {
            SetProgram(D, 0);
            Name = Model.KitFallback;
        } else {
            Name = UnknownKit();
        }
        if (Auto)
            BankToZero();
        return Name;
    }
    bool Found = false;
    const QString Name = SoundName(Msb, Prog, Found);
    if (!Found && Auto)
        BankToZero();
    return Name;
}

QString TKetronPatches::ProgramChangeName(std::int8_t Ctrl00, std::int8_t, std::int8_t Patch)
{
    bool Found = false;
    return SoundName(Ctrl00, Patch, Found);
}

QString TKetronPatches::DrumsChangeName(std::int8_t, std::int8_t, std::int8_t Patch)
{
    if (const int Row = FindKitRow(Patch); Row >= 0)
        return KitName(DrumSet[Row]);
    return Song.AutoProgChange ? Model.KitFallbackName : UnknownKit();
}

#include "moc_QV_KetronPatches.cpp"
