#include "modulehandle.h"

void* moduleHandle = nullptr;
