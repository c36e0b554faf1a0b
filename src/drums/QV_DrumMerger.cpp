#include "QV_DrumMerger.h"

#include "ui/QV_FormKit.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TDrumMergerForm* DrumMergerForm = nullptr;

TDrumMergerForm::TDrumMergerForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("DrumMergerForm");
    L_MainDrumKit = Named(new QLabel(this), "L_MainDrumKit");
    LB_MainDrumKitInstruments = Named(new QListWidget(this), "LB_MainDrumKitInstruments");
    CB_OtherDrumKitMidiChannel = Named(new QComboBox(this), "CB_OtherDrumKitMidiChannel");
    LB_OtherDrumKitInstruments = Named(new QListWidget(this), "LB_OtherDrumKitInstruments");
    Btn_MoveToOtherInstrument = Named(new QPushButton(">", this), "Btn_MoveToOtherInstrument");
    Btn_MoveToMainInstrument = Named(new QPushButton("<", this), "Btn_MoveToMainInstrument");
    FormCreate();
}

void TDrumMergerForm::FormCreate()
{
}

#include "moc_QV_DrumMerger.cpp"
