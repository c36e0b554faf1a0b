#pragma once
// A voice browser that answers which lookup was asked with which values, registered for one
// instrument value while it lives.
#include "patches/QV_VoiceBrowsers.h"

class TFakeBrowser : public TVoiceBrowserNames
{
public:
    explicit TFakeBrowser(int Value) : FValue(Value) { SetVoiceBrowserInstance(Value, this); }
    ~TFakeBrowser() override { SetVoiceBrowserInstance(FValue, nullptr); }
    QString PatchName(int MChannel) override { return QString("P%1 slot %2").arg(FValue).arg(MChannel); }
    QString ProgramChangeName(std::int8_t Msb, std::int8_t Lsb, std::int8_t Patch) override
    {
        return QString("V %1/%2/%3").arg(Msb).arg(Lsb).arg(Patch);
    }
    QString DrumsChangeName(std::int8_t Msb, std::int8_t Lsb, std::int8_t Patch) override
    {
        return QString("D %1/%2/%3").arg(Msb).arg(Lsb).arg(Patch);
    }

private:
    int FValue;
};
