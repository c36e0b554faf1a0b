#include "QV_EffectRegistry.h"

#include "ui/QV_FormKit.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

TInsertionBlockForm::TInsertionBlockForm(QWidget* Parent) : TEffectForm(Parent)
{
    L_FormCaption = Named(new QLabel(this), "L_FormCaption");
    L_DSPName = Named(new QLabel(this), "L_DSPName");
    L_PartNumber = Named(new QLabel(this), "L_PartNumber");
    Img_Exit = Named(new QLabel(QString::fromUtf8("\u2715"), this), "Img_Exit");
    PM_Type = new QMenu(this);
    PM_Thru = NewItem(PM_Type, "PM_Thru", "Through");
    PM_Parts = new QMenu(this);
    PM_PNOff = NewItem(PM_Parts, "PM_PNOff", "Off");
    PM_PNOff->setProperty("Tag", 127);
    PM_PNMic = NewItem(PM_Parts, "PM_PNMic", "Mic");
    PM_PNMic->setProperty("Tag", 64);
    PM_PNMic->setVisible(false);
    PM_PNSep = Named(PM_Parts->addSeparator(), "PM_PNSep");
    for (int P = 0; P < 16; ++P) {
        PM_PNCh[P] = NewItem(PM_Parts, QString("PM_PNCh%1").arg(P + 1, 2, 10, QChar('0')), QString::number(P + 1));
        PM_PNCh[P]->setProperty("Tag", P);
    }
}

void TInsertionBlockForm::PM_ThruClick(QAction* Sender)
{
    FxIndex = Sender->property("Tag").toInt();
    L_DSPName->setText(Sender->text());
}

void TInsertionBlockForm::PM_PNCh01Click(QAction* Sender)
{
    const int Tag = Sender->property("Tag").toInt();
    const bool Part = (Tag >= 0 && Tag <= 15) || Tag == 64;
    if (!SettingValues)
        MidiIndex = Part ? Tag : 127;
    L_PartNumber->setText(Part ? Sender->text() : QStringLiteral("Off"));
}

TEffectWindowRegistry& TEffectWindowRegistry::Global()
{
    static TEffectWindowRegistry Registry;
    return Registry;
}

void TEffectWindowRegistry::Register(int InstrumValue, TEffectWindowKind Kind, const QString& ClassName,
                                     TEffectWindowFactory Create)
{
    FClasses[{InstrumValue, Kind}] = {ClassName, std::move(Create)};
}

void TEffectWindowRegistry::Unregister(int InstrumValue, TEffectWindowKind Kind)
{
    FClasses.erase({InstrumValue, Kind});
}

const TEffectWindowClass* TEffectWindowRegistry::Find(int InstrumValue, TEffectWindowKind Kind) const
{
    const auto It = FClasses.find({InstrumValue, Kind});
    return It == FClasses.end() ? nullptr : &It->second;
}

#include "moc_QV_EffectRegistry.cpp"
