#include "QV_DrumSplitter.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TDrumSplitterForm* DrumSplitterForm = nullptr;

namespace {
template <typename T>
T* Named(T* Widget, const char* Name)
{
    Widget->setObjectName(Name);
    return Widget;
}
}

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
