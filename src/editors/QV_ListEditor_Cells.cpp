// The event list's cell editors: which editor a cell gets, with which entries, the pending-edit
// record the commit reads, the sound-selection warning, and the hint of SysEx rows.
#include "QV_ListEditor.h"

#include "app/QV_Settings.h"
#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "editors/QV_CellEditTexts.h"
#include "editors/QV_EventListModel.h"
#include "song/QV_NoteName.h"
#include "song/QV_SongFields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace {
template <class TForm>
int WindowDrumChannel(const TForm* Form)
{
    return Form ? Form->DrumMidiChannel : 16;
}

// Numbers First..Last, upwards in natural order, else downwards.
QStringList NumberList(int First, int Last, bool Natural)
{
    QStringList L;
    for (int I = First; I <= Last; ++I)
        L << QString::number(I);
    if (!Natural)
        std::reverse(L.begin(), L.end());
    return L;
}

const char* const SoundSelection =
    "The controllers \"0\" and \"32\", together with the program change,\rform the sound selection. ";
const char* const SoundSelectionDe =
    "Die Controller \"0\" und \"32\", zusammen mit dem Programm-Wechsel\rbilden die Sound-Auswahl. Wenn Sie einen "
    "dieser Parameter ändern\rstimmt, unter ";

// The texts of the six warnings A-F.
QString WarningText(char Rule, bool German)
{
    if (German) {
        const QString Head = QString::fromUtf8(SoundSelectionDe);
        const QString Tail = QString::fromUtf8(" nur wenn Sie genau wissen was Sie tun,\ransonsten drücken Sie die Taste ESC!");
        const QString Plain = Head + QString::fromUtf8("Umständen, die Sound-Auswahl nicht mehr!\r\r");
        const QString Sounds = Head + QString::fromUtf8("Umständenden, die Sound-Auswahl nicht mehr!\rAm Besten nehmen Sie "
                                                        "die gewünschte Änderung in dem Sounds-Fenster vor.\r\r");
        switch (Rule) {
        case 'A':
        case 'B': return Plain + QString::fromUtf8("Ändern Sie die Position") + Tail;
        case 'C': return Plain + QString::fromUtf8("Ändern Sie den Midi-Kanal") + Tail;
        case 'D': return Sounds + QString::fromUtf8("Ändern Sie den Programm-Wechsel") + Tail;
        case 'E': return Sounds + QString::fromUtf8("Ändern Sie den Controller") + Tail;
        default:
            return Head + QString::fromUtf8("Umständenden, die Sound-Auswahl nicht mehr!\r\r")
                   + QString::fromUtf8("Ändern Sie den Wert") + Tail;
        }
    }
    const QString Head = SoundSelection;
    const QString Param = Rule == 'A' ? "If you change one of these parameter\r" : "If you change one of these parameter,\r";
    const QString Wrong = "the sound selection could be wrong!\r";
    const QString Sounds = "It is best to make the desired change in the Sounds window.\r";
    const QString Tail = " only if you know exactly what you are doing,\relse press ESC.";
    switch (Rule) {
    case 'A':
    case 'B': return Head + Param + Wrong + "\rChange the position" + Tail;
    case 'C': return Head + Param + Wrong + "\rChange the midi channel" + Tail;
    case 'D': return Head + Param + Wrong + Sounds + "\rSet the patch change" + Tail;
    case 'E': return Head + Param + Wrong + Sounds + "\rChange the controller" + Tail;
    default: return Head + Param + Wrong + "\rChange the value" + Tail;
    }
}
}

namespace {
// A list editor that knows whether its choice came from the open list: keys on the closed box
// (arrows, Home, End, typed letters) only move the choice, which Enter or leaving the cell commits.
class TGridList final : public QComboBox
{
public:
    using QComboBox::QComboBox;
    bool FromPopup = false;
    void showPopup() override
    {
        FromPopup = true;
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        // The choice that closed the list is reported after this returns.
        QTimer::singleShot(0, this, [this] { FromPopup = false; });
    }
};

// The grid's in-place editors as the window chooses them per cell; a cell without one is not edited.
class TEventListDelegate final : public QStyledItemDelegate
{
public:
    explicit TEventListDelegate(TEventListForm* Form) : QStyledItemDelegate(Form), FForm(Form) {}

    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const override
    {
        const TCellEditor Ed = FForm->ASG_EventListGetEditorType(Index.column(), Index.row() + 1);
        switch (Ed.Kind) {
        case TCellEditor::Text:
            return new QLineEdit(Parent);
        case TCellEditor::Numeric: {
            auto* Edit = new QLineEdit(Parent);
            // Pitch bends are signed, tempos have decimals.
            Edit->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]*([.,][0-9]*)?"), Edit));
            return Edit;
        }
        case TCellEditor::List: {
            auto* Box = new TGridList(Parent);
            Box->addItems(Ed.Entries);
            if (Ed.VisibleLines > 0)
                Box->setMaxVisibleItems(Ed.VisibleLines);
            Box->setProperty("Selected", Ed.Selected);
            // A choice is the edit: it is committed at once, as the grid's list editor does.
            connect(Box, &QComboBox::activated, this, [this, Box] {
                if (!Box->FromPopup)
                    return;
                auto* Self = const_cast<TEventListDelegate*>(this);
                emit Self->commitData(Box);
                emit Self->closeEditor(Box);
            });
            return Box;
        }
        default:
            return nullptr;
        }
    }
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override
    {
        const QString Text = Index.data().toString();
        if (auto* Box = qobject_cast<QComboBox*>(Editor)) {
            const int Selected = Box->property("Selected").toInt();
            Box->setCurrentIndex(Selected >= 0 ? Selected : Box->findText(Text));
        } else if (auto* Edit = qobject_cast<QLineEdit*>(Editor)) {
            Edit->setText(Text);
        }
    }
    void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override
    {
        if (auto* Box = qobject_cast<QComboBox*>(Editor))
            Model->setData(Index, Box->currentText());
        else if (auto* Edit = qobject_cast<QLineEdit*>(Editor))
            Model->setData(Index, Edit->text());
    }

private:
    TEventListForm* FForm;
};
}

void TEventListForm::ConnectCellEditors()
{
    auto* Delegate = new TEventListDelegate(this);
    ASG_EventList->setItemDelegate(Delegate);
    ASG_EventList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Every closed editor, confirmed or cancelled, goes through the commit: a cancelled one only
    // clears its pending edit.
    connect(Delegate, &QAbstractItemDelegate::closeEditor, this, &TEventListForm::ASG_EventListEditingDone);
}

void TEventListForm::SoundSelectionWarning(char Rule)
{
    const bool AutoProgChange = FSettings ? FSettings->AutoProgChange : true;
    if (!AutoProgChange || !ShowMsbLsbPcMessage)
        return;
    ShowMsbLsbPcMessage = false;
    PostMessage(WarningText(Rule, FSong && FSong->IsGerman()));
}

TCellEditor TEventListForm::ASG_EventListGetEditorType(int ACol, int ARow)
{
    TCellEditor Ed;
    if (!FSong || ARow < 1 || ARow > Model->EventRows())
        return Ed;
    const bool Natural = FSettings && FSettings->EventListNaturalOrder;
    const bool GermanChords = FSettings && FSettings->UseGermanChords;
    const QString Type = Cell(ARow, 4);
    const QString C5 = Cell(ARow, 5);
    const bool BankCtrl = Type == ControllerStr && (C5 == "0" || C5 == "32");
    bool MetaNumber = false;
    const int Meta = C5.toInt(&MetaNumber);
    const auto Pending = [&](int& Row, QString& Prev, int Column) {
        Row = ARow;
        Prev = Cell(ARow, Column);
    };
    switch (ACol) {
    case 1:
        if (Type == ProgChangeStr)
            SoundSelectionWarning('A');
        else if (BankCtrl)
            SoundSelectionWarning('B');
        Ed.Kind = TCellEditor::Text;
        Pending(EditPositionOnRow, EditPositionPrev, 1);
        break;
    case 3:
        if (FSong->MidiFileFormat == 0 || Type == MetaEventStr || Type == SysexStr)
            break;
        if (Type == ProgChangeStr || BankCtrl)
            SoundSelectionWarning('C');
        Ed.Kind = TCellEditor::List;
        Ed.Entries = NumberList(1, 16, true);
        Ed.VisibleLines = 16;
        Pending(EditMidiChannelOnRow, EditMidiChannelPrev, 3);
        break;
    case 5:
        if (Type == NotesStr) {
            Ed.Kind = TCellEditor::List;
            Ed.VisibleLines = 12;
            bool ChannelNumber = false;
            const int C = Cell(ARow, 3).toInt(&ChannelNumber) - 1;
            const bool Drums = ChannelNumber && C >= 0 && C <= 15
                               && (C == WindowDrumChannel(DrumsMainForm) || C == WindowDrumChannel(DrumsSecForm)
                                   || C == WindowDrumChannel(DrumsThirdForm));
            for (int N = 0; N < 128; ++N) {
                if (!Drums)
                    Ed.Entries << NoteName(N, GermanChords);
                else if (const QString& Name = FSong->MidiData[static_cast<std::size_t>(C)].DrumArray[static_cast<std::size_t>(N)].Name;
                         !Name.isEmpty())
                    Ed.Entries << QString::number(N) + " " + Name;
            }
            if (!Natural)
                std::reverse(Ed.Entries.begin(), Ed.Entries.end());
            Pending(EditNoteOnRow, EditNotePrev, 5);
        } else if (Type == ProgChangeStr) {
            SoundSelectionWarning('D');
            Ed.Kind = TCellEditor::List;
            Ed.Entries = NumberList(1, 128, Natural);
            Pending(EditProgChangeOnRow, EditProgChangePrev, 5);
        } else if (Type == ControllerStr) {
            if (BankCtrl)
                SoundSelectionWarning('E');
            Ed.Kind = TCellEditor::List;
            Ed.Entries = NumberList(0, 127, Natural);
            Pending(EditControllerOnRow, EditControllerPrev, 5);
        } else if (Type == MetaEventStr && MetaNumber
                   && ((Meta >= 1 && Meta <= 9) || Meta == 75 || Meta == 81 || Meta == 88 || Meta == 89 || Meta == 127)) {
            Ed.Kind = TCellEditor::List;
            const int Entry = CB_TrackList->currentIndex();
            if (Entry != 0)
                Ed.Entries = {"127", "9", "8", "7", "6", "5", "4", "3", "2", "1"};
            else if (FSong->MidiFileFormat != 0)
                Ed.Entries = {"89", "88", "81", "75", "9", "8", "7", "6", "4", "3", "2", "1"};
            else
                Ed.Entries = {"89", "88", "81", "75"};
            Pending(EditMetaEventOnRow, EditMetaEventPrev, 5);
        }
        break;
    case 6:
        if (Type == NotesStr) {
            Ed.Kind = TCellEditor::Numeric;
            Pending(EditNoteLengthOnRow, EditNoteLengthPrev, 6);
        } else if (Type == PitchBendStr) {
            Ed.Kind = TCellEditor::Numeric;
            Pending(EditPitchBendOnRow, EditPitchBendPrev, 6);
        }
        break;
    case 7:
        if (Type == NotesStr) {
            Ed.Kind = TCellEditor::List;
            Ed.Entries = NumberList(0, 127, Natural);
            Pending(EditNoteValueOnRow, EditNoteValuePrev, 7);
        } else if (Type == ControllerStr) {
            if (BankCtrl)
                SoundSelectionWarning('F');
            Ed.Kind = TCellEditor::List;
            Ed.Entries = NumberList(0, 127, Natural);
            Pending(EditCtrlValueOnRow, EditCtrlValuePrev, 7);
        } else if (Type == SysexStr) {
            Ed.Kind = TCellEditor::Text;
            Pending(EditSysexValueOnRow, EditSysexValuePrev, 7);
        } else if (Type == MetaEventStr && MetaNumber) {
            if ((Meta >= 1 && Meta <= 9) || Meta == 75 || Meta == 88 || Meta == 127)
                Ed.Kind = TCellEditor::Text;
            else if (Meta == 81)
                Ed.Kind = TCellEditor::Numeric;
            else if (Meta == 89) {
                Ed.Kind = TCellEditor::List;
                const QStringList Keys{"Cb", "Gb", "Db", "Ab", "Eb", "Bb", "F", "C", "G", "D", "A", "E", "B", "F#", "C#"};
                Ed.Entries = Keys;
                for (const QString& K : Keys)
                    Ed.Entries << K + (FSong->IsGerman() ? " mol" : " min");
                Ed.Selected = static_cast<int>(Ed.Entries.indexOf(Cell(ARow, 7)));
            }
            if (Ed.Kind != TCellEditor::None)
                Pending(EditMetaValueOnRow, EditMetaValuePrev, 7);
            if (Meta == 127)
                EditXFChordPrev = Cell(ARow, 6).startsWith("XF") ? Cell(ARow, 7) : QString();
        }
        break;
    default:
        break;
    }
    return Ed;
}

QString TEventListForm::ASG_EventListGridHint(int ARow, int ACol) const
{
    if (ACol != 7 || ARow < 1)
        return {};
    const QString C5 = Cell(ARow, 5);
    return C5 == "75" || C5 == "F0" || C5 == "F7" ? HexTextToChars(Cell(ARow, 7)) : QString();
}

// Pairs of hexadecimal digits, blank-separated, as characters; a lone digit is one byte, a run of
// more than two is cut into pairs, and byte 0 shows as U+00F8. Text that is not hexadecimal gives
// no hint.
QString HexTextToChars(const QString& Text)
{
    if (!IsHexText(Text))
        return {};
    QString Out;
    for (const QString& Pair : HexGroups(Text)) {
        const std::uint8_t B = HexPairToByte(Pair).value_or(0);
        Out += B == 0 ? QChar(0x00F8) : QChar(B);
    }
    return Out;
}
