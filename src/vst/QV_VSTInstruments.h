#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>
#include <cstdint>
struct TSongFields;

class TVSTiForm : public QWidget
{
    Q_OBJECT
public:
    // Song: the song whose program is told that the MIDI driver is ready.
    explicit TVSTiForm(TSongFields* Song = nullptr, QWidget* Parent = nullptr);
    void FormCreate();

    // Audio output latency in milliseconds: the delay of a port that plays through a plug-in.
    // No plug-in plays audio until the host is built.
    std::uint32_t AudioTotalLatencyTime = 0;

private:
    TSongFields* FSong = nullptr;
};

extern TVSTiForm* VSTiForm;
