#include "QV_DrumSplitter.h"

#include "ui/QV_FormKit.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TDrumSplitterForm* DrumSplitterForm = nullptr;

TDrumSplitterForm::TDrumSplitterForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("DrumSplitterForm");
    CB_DestMidiIndex = Named(new QComboBox(this), "CB_DestMidiIndex");
    L_SourceDrumKit = Named(new QLabel(this), "L_SourceDrumKit");
    LB_SourceDrumInstruments = Named(new QListWidget(this), "LB_SourceDrumInstruments");
    LB_DestDrumInstruments = Named(new QListWidget(this), "LB_DestDrumInstruments");
    Btn_MoveInstrument = Named(new QPushButton(">", this), "Btn_MoveInstrument");
    Btn_RemoveInstrument = Named(new QPushButton("<", this), "Btn_RemoveInstrument");
}

#include "moc_QV_DrumSplitter.cpp"
