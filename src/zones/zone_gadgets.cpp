#include "zones/zone_gadgets.h"

// The zones work fills these in.
void CreateZones() {}
void LoadCommandLineFile() {}
