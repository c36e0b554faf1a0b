#include "TempRegistry.h"

TTempRegistry::TTempRegistry()
{
    FHadPrevious = qEnvironmentVariableIsSet("TESSARINE_REGISTRY");
    FPrevious = qgetenv("TESSARINE_REGISTRY");
    FFileName = FDir.path() + "/registry.json";
    qputenv("TESSARINE_REGISTRY", FFileName.toLocal8Bit());
}

TTempRegistry::~TTempRegistry()
{
    if (FHadPrevious)
        qputenv("TESSARINE_REGISTRY", FPrevious);
    else
        qunsetenv("TESSARINE_REGISTRY");
}
