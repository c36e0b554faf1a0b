#include "Checked.h"

void CheckedDetail::ThrowInvalidFloat()
{
    throw ERangeError("Invalid floating point operation");
}
