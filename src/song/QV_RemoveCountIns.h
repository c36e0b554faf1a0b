#pragma once
// Data module that removes count-in bars from a loaded song; waiting for its own module.

class TRemoveCountIns
{
public:
    TRemoveCountIns() = default;
};

extern TRemoveCountIns* RemoveCountIns;
