#include "QV_VoiceBrowsers.h"

#include <array>

namespace {
std::array<TVoiceBrowserNames*, 109> Instances{};
}

TVoiceBrowserNames* VoiceBrowserInstance(int Value)
{
    return Value >= 0 && Value < static_cast<int>(Instances.size()) ? Instances[static_cast<std::size_t>(Value)] : nullptr;
}

void SetVoiceBrowserInstance(int Value, TVoiceBrowserNames* Browser)
{
    Q_ASSERT(Value >= 0 && Value < static_cast<int>(Instances.size()));
    Instances[static_cast<std::size_t>(Value)] = Browser;
}
