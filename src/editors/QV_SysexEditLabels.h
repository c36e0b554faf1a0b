#pragma once
// Names a SysEx message the user has just typed into the event list. This chain is the list editor's
// own: it is not the describer's, and where no test recognises the message the label stays as it was.
#include <QString>
#include <string_view>

// Meta: the stored message (no F0, closing F7). MainInstrument: the model routed to the first port.
// Returns the label of the last test that recognises the message, else Label unchanged.
QString SysexEditLabel(std::string_view Meta, int MainInstrument, const QString& Label);

// The list editor's constant patterns (index 0-77), compared by the chain and the meta value edit;
// an index outside the table gives an empty view.
std::string_view SysexLabelPattern(int Index);
